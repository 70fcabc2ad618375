{ Range checks ($R+): a value outside a subrange, assigned through a VAR
  parameter, ends the program with run-time error 201. }
program RangeSub;
{$R+}
type
  Percent = 0..100;
var
  p: Percent;
  i: Integer;

procedure Store(var x: Percent; value: Integer);
begin
  x := value;
  WriteLn('stored ', x);
end;

begin
  for i := 98 to 102 do Store(p, i);
  WriteLn('not reached');
end.
