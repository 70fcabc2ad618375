program rt_nilaccess;
{ An access through nil is run-time error 216, not a stack overflow, even
  from deep inside a recursion. }
type
  PInt = ^Integer;
var
  p: PInt;

procedure Deep(n: Integer);
var
  pad: array[0..99] of Integer;
begin
  pad[0] := n;
  if n > 0 then
    Deep(n - 1)
  else
    WriteLn(p^ + pad[0]);
end;

begin
  p := nil;
  WriteLn('start');
  Deep(10000);
end.
