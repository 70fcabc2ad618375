program rt_bigframe;
{ A local array larger than the stack is a stack overflow (202), not an
  access violation. }
type
  Huge = array[0..49999999] of Integer;

procedure Fill;
var
  a: Huge;
  i: Integer;
begin
  for i := 0 to 9 do
    a[i * 5000000] := i;
  WriteLn(a[5000000]);
end;

begin
  WriteLn('before');
  Fill;
  WriteLn('after');
end.
