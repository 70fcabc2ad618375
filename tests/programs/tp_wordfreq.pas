program WordFreq;
{ Counts the words of standard input, prints a frequency table sorted by
  count and then alphabetically, with a small bar chart. }

const
  MaxWords = 300;
  Letters: set of Char = ['a'..'z', 'A'..'Z', ''''];

type
  WordRec = record
    Text: string[30];
    Count: Integer;
    FirstLine: Integer;
  end;

var
  Words: array[1..MaxWords] of WordRec;
  NWords: Integer;
  Total, LineNo, Longest: Integer;
  Line: string;

function LowerStr(s: string): string;
var
  i: Integer;
begin
  for i := 1 to Length(s) do
    if s[i] in ['A'..'Z'] then
      s[i] := Chr(Ord(s[i]) + 32);
  LowerStr := s;
end;

function Find(const w: string): Integer;
var
  i: Integer;
begin
  Find := 0;
  for i := 1 to NWords do
    if Words[i].Text = w then
    begin
      Find := i;
      Exit;
    end;
end;

procedure AddWord(w: string);
var
  k: Integer;
begin
  { strip apostrophes at the ends }
  while (Length(w) > 0) and (w[1] = '''') do Delete(w, 1, 1);
  while (Length(w) > 0) and (w[Length(w)] = '''') do Delete(w, Length(w), 1);
  if w = '' then Exit;
  w := LowerStr(w);
  Inc(Total);
  if Length(w) > Longest then Longest := Length(w);
  k := Find(w);
  if k = 0 then
  begin
    if NWords = MaxWords then Exit;
    Inc(NWords);
    k := NWords;
    Words[k].Text := w;
    Words[k].Count := 0;
    Words[k].FirstLine := LineNo;
  end;
  Inc(Words[k].Count);
end;

procedure SplitLine(const s: string);
var
  i, start: Integer;
begin
  i := 1;
  while i <= Length(s) do
  begin
    while (i <= Length(s)) and not (s[i] in Letters) do Inc(i);
    start := i;
    while (i <= Length(s)) and (s[i] in Letters) do Inc(i);
    if i > start then
      AddWord(Copy(s, start, i - start));
  end;
end;

function Before(const a, b: WordRec): Boolean;
begin
  if a.Count <> b.Count then
    Before := a.Count > b.Count
  else
    Before := a.Text < b.Text;
end;

procedure SortWords;
var
  i, j: Integer;
  t: WordRec;
begin
  for i := 2 to NWords do
  begin
    t := Words[i];
    j := i - 1;
    while (j >= 1) and Before(t, Words[j]) do
    begin
      Words[j + 1] := Words[j];
      Dec(j);
    end;
    Words[j + 1] := t;
  end;
end;

procedure Report;
var
  i, j, shown: Integer;
begin
  Writeln('Word':-1, '':1);
  Writeln('rank  word            count  line  bar');
  Writeln('----  --------------  -----  ----  ----------');
  shown := NWords;
  if shown > 15 then shown := 15;
  for i := 1 to shown do
    with Words[i] do
    begin
      Write(i:4, '  ', Text, '':16 - Length(Text), Count:5, FirstLine:6, '  ');
      for j := 1 to Count do Write('*');
      Writeln;
    end;
end;

begin
  NWords := 0; Total := 0; LineNo := 0; Longest := 0;
  while not Eof do
  begin
    Readln(Line);
    Inc(LineNo);
    SplitLine(Line);
  end;
  SortWords;
  Report;
  Writeln;
  Writeln('lines:  ', LineNo:5);
  Writeln('words:  ', Total:5);
  Writeln('unique: ', NWords:5);
  Writeln('longest:', Longest:5);
  if Total > 0 then
    Writeln('mean repeats: ', Total / NWords:6:3);
end.
