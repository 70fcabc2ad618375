program RtlInput;
{ Read and ReadLn from the standard input: integers and reals across line
  ends, strings (cut to their declared length), Eoln and Eof, SeekEof, and
  the value 0 for an integer read at the end of the input. }
var
  a, b, n, sum: Integer;
  x: Double;
  s: String;
  t: String[5];
begin
  readln(a, b);
  writeln(a + b);
  read(x);
  writeln(x:0:4);
  readln(x);
  writeln(x);
  readln(s);
  writeln('[', s, ']');
  readln(t);
  writeln('[', t, ']');
  read(a);
  read(b);
  writeln(a, ' ', b, ' ', eoln);
  readln;
  n := 0;
  sum := 0;
  while not seekeof do
  begin
    read(a);
    n := n + 1;
    sum := sum + a;
  end;
  writeln(n, ' ', sum, ' ', eof);
  read(a);
  writeln(a);
end.
