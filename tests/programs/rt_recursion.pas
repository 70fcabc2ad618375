program rt_recursion;
{ Endless recursion ends the program with run-time error 202. The body
  stands on the line of its begin: the stack runs out at the push of the
  frame or at those of the call, which all belong to that line. }
var
  depth: Integer;

function Down(n: Integer): Integer;
begin depth := depth + 1; Down := Down(n + 1) + 1;
end;

begin
  WriteLn('start');
  depth := 0;
  WriteLn(Down(0));
end.
