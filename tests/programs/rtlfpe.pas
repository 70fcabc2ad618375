program RtlFpe;
{ A real division by zero ends the program with run-time error 200 after
  the output so far has been written. The expected output was written by
  hand: the other compiler writes its error message to standard output. }
var
  x, y: Double;
  i: Integer;
begin
  x := 1;
  for i := 3 downto 0 do
  begin
    y := i;
    writeln(x / y:0:4);
  end;
  writeln('not reached');
end.
