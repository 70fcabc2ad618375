program HaltCode;
{ Halt with an exit code from inside nested calls; output written before
  is kept. }
procedure Check(n: Integer);
begin
  if n > 3 then
  begin
    writeln('halting at ', n);
    Halt(3);
  end;
  writeln('checked ', n);
end;

var
  i: Integer;
begin
  for i := 1 to 10 do
    Check(i);
  writeln('not reached');
end.
