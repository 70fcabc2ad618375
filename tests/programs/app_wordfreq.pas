program WordFreq;
{ Reads text from standard input, counts the words (case-folded) and
  prints a frequency table sorted by count, then alphabetically. }

const
  MaxWords = 200;
  MaxLen = 20;

type
  TWord = string[MaxLen];
  TEntry = record
    Text: TWord;
    Count: Integer;
    FirstLine: Integer;
  end;
  TCharSet = set of Char;

var
  Table: array[1..MaxWords] of TEntry;
  NWords: Integer;
  Line: string;
  LineNo, TotalWords, TotalChars, LongestLen: Integer;
  Longest: TWord;
  Letters: TCharSet;
  Vowels: TCharSet;
  VowelCount: array['a'..'z'] of Integer;
  c: Char;

function FindWord(const W: TWord): Integer;
var
  i: Integer;
begin
  FindWord := 0;
  for i := 1 to NWords do
    if Table[i].Text = W then
    begin
      FindWord := i;
      Exit;
    end;
end;

procedure AddWord(const W: TWord; LineNo: Integer);
var
  k: Integer;
begin
  k := FindWord(W);
  if k = 0 then
  begin
    if NWords = MaxWords then
      Exit;
    Inc(NWords);
    Table[NWords].Text := W;
    Table[NWords].Count := 1;
    Table[NWords].FirstLine := LineNo;
  end
  else
    Inc(Table[k].Count);
  if Length(W) > LongestLen then
  begin
    LongestLen := Length(W);
    Longest := W;
  end;
end;

function Lower(ch: Char): Char;
begin
  if ch in ['A'..'Z'] then
    Lower := Chr(Ord(ch) + 32)
  else
    Lower := ch;
end;

procedure SplitLine(const S: string; LineNo: Integer);
var
  i: Integer;
  W: TWord;
begin
  W := '';
  for i := 1 to Length(S) do
  begin
    if S[i] in Letters then
    begin
      if Length(W) < MaxLen then
        W := W + Lower(S[i]);
      if Lower(S[i]) in Vowels then
        Inc(VowelCount[Lower(S[i])]);
    end
    else if W <> '' then
    begin
      AddWord(W, LineNo);
      Inc(TotalWords);
      W := '';
    end;
  end;
  if W <> '' then
  begin
    AddWord(W, LineNo);
    Inc(TotalWords);
  end;
end;

function Before(const A, B: TEntry): Boolean;
begin
  if A.Count <> B.Count then
    Before := A.Count > B.Count
  else
    Before := A.Text < B.Text;
end;

procedure SortTable;
var
  i, j: Integer;
  tmp: TEntry;
begin
  for i := 2 to NWords do
  begin
    tmp := Table[i];
    j := i - 1;
    while (j >= 1) and Before(tmp, Table[j]) do
    begin
      Table[j + 1] := Table[j];
      Dec(j);
    end;
    Table[j + 1] := tmp;
  end;
end;

procedure PrintBar(N: Integer);
var
  i: Integer;
begin
  for i := 1 to N do
    Write('#');
end;

var
  i: Integer;
begin
  Letters := ['A'..'Z', 'a'..'z', ''''];
  Vowels := ['a', 'e', 'i', 'o', 'u'];
  for c := 'a' to 'z' do
    VowelCount[c] := 0;
  NWords := 0;
  LineNo := 0;
  TotalWords := 0;
  TotalChars := 0;
  LongestLen := 0;
  Longest := '';
  while not Eof do
  begin
    ReadLn(Line);
    Inc(LineNo);
    TotalChars := TotalChars + Length(Line);
    SplitLine(Line, LineNo);
  end;
  SortTable;
  WriteLn('Lines: ', LineNo:4, '  Words: ', TotalWords:5, '  Chars: ', TotalChars:6);
  WriteLn('Distinct words: ', NWords);
  WriteLn('Longest word: "', Longest, '" (', LongestLen, ')');
  WriteLn;
  WriteLn('Rank':4, ' ', 'Word', '':MaxLen - 4, 'Count':6, 'Line':6);
  for i := 1 to NWords do
    if i <= 15 then
    begin
      Write(i:4, ' ', Table[i].Text, '':MaxLen - Length(Table[i].Text));
      Write(Table[i].Count:6, Table[i].FirstLine:6, '  ');
      PrintBar(Table[i].Count);
      WriteLn;
    end;
  WriteLn;
  Write('Vowels:');
  for c := 'a' to 'z' do
    if c in Vowels then
      Write(' ', c, '=', VowelCount[c]);
  WriteLn;
end.
