program ModZero;
{ mod by a zero variable is run-time error 200 as well; the partial line
  written before the error is flushed.
  The expected output was written by hand (see divzero.pas). }
var
  a, b: Integer;
begin
  a := -7;
  b := 0;
  writeln('start');
  write('partial ');
  writeln(a mod b);
  writeln('not reached');
end.
