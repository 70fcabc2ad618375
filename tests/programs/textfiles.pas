program TextFiles;
{ Text files in the current directory: Rewrite, writeln with values of
  several types, Close, Reset, readln of lines, read of numbers, Eof and
  Eoln, Append. }
var
  f: Text;
  s: String;
  i, n, sum, lines: Integer;
  x: Double;
begin
  Assign(f, 'kvrtest1.txt');
  Rewrite(f);
  writeln(f, 'first line');
  writeln(f, 'second ', 2, ' ', True);
  write(f, 'third');
  writeln(f, ' line');
  Close(f);

  Reset(f);
  lines := 0;
  while not Eof(f) do
  begin
    readln(f, s);
    lines := lines + 1;
    writeln(lines, ': ', s, ' (', Length(s), ')');
  end;
  Close(f);

  Append(f);
  writeln(f, 'appended');
  Close(f);
  Reset(f);
  n := 0;
  while not Eof(f) do
  begin
    readln(f, s);
    n := n + 1;
  end;
  Close(f);
  writeln('after append: ', n, ' lines, last: ', s);

  { numbers }
  Assign(f, 'kvrtest2.txt');
  Rewrite(f);
  for i := 1 to 10 do
    write(f, i * i, ' ');
  writeln(f);
  writeln(f, 3.25:0:2, ' ', -1.5:0:1);
  writeln(f, 42);
  Close(f);
  Reset(f);
  sum := 0;
  for i := 1 to 10 do
  begin
    read(f, n);
    sum := sum + n;
  end;
  readln(f);
  writeln('sum of squares: ', sum);
  read(f, x);
  write(x:0:2, ' ');
  read(f, x);
  writeln(x:0:2);
  readln(f);
  readln(f, n);
  writeln('last number: ', n, ' eof: ', Eof(f));
  Close(f);

  { characters and line ends }
  Assign(f, 'kvrtest3.txt');
  Rewrite(f);
  writeln(f, 'ab');
  writeln(f);
  writeln(f, 'xyz');
  Close(f);
  Reset(f);
  n := 0;
  while not Eof(f) do
  begin
    if Eoln(f) then
    begin
      readln(f);
      writeln('line ', n, ' ended');
      n := n + 1;
    end
    else
    begin
      read(f, s);
      writeln('text: ', s);
    end;
  end;
  Close(f);
end.
