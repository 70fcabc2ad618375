program ReadInput;
{ Reading standard input: a count, then that many integers on one line,
  a line of text, real numbers, and words up to the end of the input. }
var
  n, i, v, sum, maxv, lines: Integer;
  name: String;
  line: String;
  x, total: Double;
begin
  readln(n);
  sum := 0;
  maxv := -MaxInt;
  for i := 1 to n do
  begin
    read(v);
    sum := sum + v;
    if v > maxv then maxv := v;
  end;
  readln;
  writeln('count ', n, ' sum ', sum, ' max ', maxv);
  readln(name);
  writeln('Hello, ', name, '!');
  total := 0;
  for i := 1 to 3 do
  begin
    read(x);
    total := total + x;
  end;
  readln;
  writeln('total ', total:0:3);
  lines := 0;
  while not Eof do
  begin
    readln(line);
    lines := lines + 1;
    writeln(lines, ' [', line, '] ', Length(line));
  end;
  writeln('lines ', lines);
end.
