program FileIO;
{ Text files: writing a small data file, reading it back line by line and
  number by number, appending, checking IOResult under $I- for a file
  that does not exist, renaming and erasing. }

const
  DataName = 'TPDATA.TXT';
  NewName = 'TPDATA2.TXT';

var
  F: Text;
  i, n, code: Integer;
  x, sum: Real;
  line: string;
  words: Integer;

procedure WriteData;
var
  i: Integer;
begin
  Assign(F, DataName);
  Rewrite(F);
  Writeln(F, '# measurements');
  for i := 1 to 5 do
    Writeln(F, i:2, ' ', i * 1.25:6:2, ' ', Sqr(i));
  Write(F, 'last line without newline');
  Close(F);
end;

procedure ShowFile(const name: string);
var
  t: Text;
  s: string;
  k: Integer;
begin
  Assign(t, name);
  Reset(t);
  k := 0;
  while not Eof(t) do
  begin
    Readln(t, s);
    Inc(k);
    Writeln(k:3, ': ', s);
  end;
  Close(t);
end;

begin
  WriteData;
  ShowFile(DataName);

  { numbers: skip the comment line, then read three values per line }
  Assign(F, DataName);
  Reset(F);
  Readln(F, line);
  sum := 0;
  n := 0;
  for i := 1 to 5 do
  begin
    Read(F, code, x);
    Readln(F, words);
    sum := sum + x * words;
    Inc(n);
  end;
  Readln(F, line);
  Close(F);
  Writeln('read ', n, ' records, weighted sum ', sum:0:3, ', then "', line, '"');

  Assign(F, DataName);
  Append(F);
  Writeln(F);
  Writeln(F, 'appended ', 1, ' line');
  Close(F);
  ShowFile(DataName);

  {$I-}
  Assign(F, 'NO_SUCH.TXT');
  Reset(F);
  code := IOResult;
  {$I+}
  Writeln('opening a missing file: IOResult ', code);
  if code = 0 then Close(F);

  Assign(F, DataName);
  Rename(F, NewName);
  Assign(F, NewName);
  Reset(F);
  n := 0;
  while not Eof(F) do
  begin
    Readln(F, line);
    if Pos('appended', line) > 0 then Writeln('found: ', line);
    Inc(n);
  end;
  Close(F);
  Writeln(NewName, ' has ', n, ' lines');
  Erase(F);
  {$I-}
  Reset(F);
  code := IOResult;
  {$I+}
  Writeln('after Erase: IOResult ', code);
end.
