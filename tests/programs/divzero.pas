program DivZero;
{ Integer division by zero ends the program with run-time error 200 after
  the output written so far has been flushed (also the part of the line
  written before the failing division).
  The expected output was written by hand: the other compiler reports the
  error on standard output, while this program's library writes
  "Runtime error 200" to standard error. }
var
  a, b, i: Integer;

function Quotient(x, y: Integer): Integer;
begin
  Quotient := x div y;
end;

begin
  a := 100;
  for i := 3 downto 0 do
  begin
    b := i;
    writeln('100 div ', b, ' = ', Quotient(a, b));
  end;
  writeln('not reached');
end.
