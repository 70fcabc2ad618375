program WordCount;
{ A text-processing program: reads its standard input line by line,
  counts lines, words and characters, keeps the frequency of each word
  (lower-cased) in a table sorted by insertion, and prints the most
  frequent words; the last line is read character by character. }
const
  MaxWords = 200;
type
  Entry = record
    word: String[30];
    count: Integer;
  end;
var
  table: array[1..MaxWords] of Entry;
  used, lines, words, chars, i, j, best: Integer;
  line, w: String;
  c: Char;
  letters: Integer;

function Lower(const s: String): String;
var
  r: String;
  k: Integer;
begin
  r := s;
  for k := 1 to Length(r) do
    if (r[k] >= 'A') and (r[k] <= 'Z') then
      r[k] := Chr(Ord(r[k]) + 32);
  Lower := r;
end;

procedure AddWord(const x: String);
var
  k, m: Integer;
begin
  words := words + 1;
  k := 1;
  while (k <= used) and (table[k].word < x) do
    k := k + 1;
  if (k <= used) and (table[k].word = x) then
    table[k].count := table[k].count + 1
  else if used < MaxWords then
  begin
    for m := used downto k do
      table[m + 1] := table[m];
    table[k].word := x;
    table[k].count := 1;
    used := used + 1;
  end;
end;

function IsLetter(ch: Char): Boolean;
begin
  IsLetter := ((ch >= 'a') and (ch <= 'z')) or ((ch >= 'A') and (ch <= 'Z')) or (ch = '''');
end;

begin
  used := 0;
  lines := 0;
  words := 0;
  chars := 0;
  readln(line);
  while line <> '.' do
  begin
    lines := lines + 1;
    chars := chars + Length(line);
    w := '';
    for i := 1 to Length(line) + 1 do
      if (i <= Length(line)) and IsLetter(line[i]) then
        w := w + line[i]
      else if w <> '' then
      begin
        AddWord(Lower(w));
        w := '';
      end;
    readln(line);
  end;
  writeln(lines, ' lines, ', words, ' words, ', chars, ' characters, ', used, ' different words');
  for i := 1 to used do
    if table[i].count >= 3 then
      writeln(table[i].word:10, table[i].count:4);
  { the three most frequent words }
  for j := 1 to 3 do
  begin
    best := 1;
    for i := 2 to used do
      if table[i].count > table[best].count then best := i;
    writeln(j, '. ', table[best].word, ' (', table[best].count, ')');
    table[best].count := 0;
  end;
  { the last line, one character at a time }
  letters := 0;
  while not Eoln do
  begin
    read(c);
    if IsLetter(c) then letters := letters + 1;
  end;
  writeln('letters in the last line: ', letters);
end.
