program RtlFiles;
{ Text files: Rewrite, Append, Reset, reading lines and numbers back,
  Eof and Eoln on a file, a file opened twice, the empty name as the
  standard output, and run-time error 2 for a file that does not exist. }
var
  f, g: Text;
  s: String;
  i, n, a: Integer;
begin
  Assign(f, 'rtlfiles.tmp');
  Rewrite(f);
  for i := 1 to 5 do
    writeln(f, 'line ', i, ' ', i * 1.5:0:2);
  write(f, 'no newline');
  Close(f);
  Append(f);
  writeln(f);
  writeln(f, 10, ' ', 20);
  Close(f);
  Reset(f);
  n := 0;
  while not eof(f) do
  begin
    readln(f, s);
    n := n + 1;
    writeln(n, ': ', s);
  end;
  Close(f);
  Reset(f);
  for i := 1 to 6 do
    readln(f);
  read(f, a);
  writeln(a);
  read(f, a);
  writeln(a, ' ', eoln(f), ' ', eof(f));
  readln(f);
  writeln(eof(f));
  Close(f);
  Assign(g, 'rtlfiles.tmp');
  Reset(g);
  readln(g, s);
  writeln(s);
  Rewrite(g);
  writeln(g, 'replaced');
  Close(g);
  Reset(g);
  readln(g, s);
  writeln(s, ' ', eof(g));
  Close(g);
  Assign(g, '');
  Rewrite(g);
  writeln(g, 'to the standard output');
  Close(g);
  writeln('before the error');
  Assign(f, 'no-such-dir/no-such-file.txt');
  Reset(f);
  writeln('not reached');
end.
