program TextStats;
{ Statistics of a text read from standard input: characters, letters,
  words, sentences and paragraphs, average word and sentence length, the
  longest words, a letter histogram scaled to a fixed width, and a
  readability estimate from syllables counted by vowel groups. }

const
  Width = 40;
  MaxLong = 5;

var
  Line: string;
  Chars, Letters, Words, Sentences, Paragraphs, Syllables, Lines: LongInt;
  Freq: array['a'..'z'] of LongInt;
  Longest: array[1..MaxLong] of string[24];
  NLong: Integer;
  InPara: Boolean;

function CountSyllables(w: string): Integer;
var
  i, n: Integer;
  prevVowel, v: Boolean;
begin
  n := 0;
  prevVowel := False;
  for i := 1 to Length(w) do
  begin
    v := w[i] in ['a', 'e', 'i', 'o', 'u', 'y'];
    if v and not prevVowel then Inc(n);
    prevVowel := v;
  end;
  if (Length(w) > 2) and (w[Length(w)] = 'e') and (n > 1) then Dec(n);
  if n = 0 then n := 1;
  CountSyllables := n;
end;

procedure KeepLong(const w: string);
var
  i, j: Integer;
begin
  for i := 1 to NLong do
    if Longest[i] = w then Exit;
  i := NLong + 1;
  while (i > 1) and (Length(Longest[i - 1]) < Length(w)) do Dec(i);
  if i > MaxLong then Exit;
  if NLong < MaxLong then Inc(NLong);
  for j := NLong downto i + 1 do Longest[j] := Longest[j - 1];
  Longest[i] := w;
end;

procedure DoWord(const w: string);
begin
  if w = '' then Exit;
  Inc(Words);
  Inc(Syllables, CountSyllables(w));
  KeepLong(w);
end;

procedure DoLine(const s: string);
var
  i: Integer;
  c: Char;
  w: string;
begin
  w := '';
  for i := 1 to Length(s) do
  begin
    c := s[i];
    Inc(Chars);
    if c in ['A'..'Z'] then c := Chr(Ord(c) + 32);
    if c in ['a'..'z'] then
    begin
      Inc(Letters);
      Inc(Freq[c]);
      w := w + c;
    end
    else if (c = '''') and (w <> '') then
      w := w + c
    else
    begin
      DoWord(w);
      w := '';
      if c in ['.', '!', '?'] then
        if (i = Length(s)) or (s[i + 1] = ' ') then Inc(Sentences);
    end;
  end;
  DoWord(w);
end;

var
  c: Char;
  maxf: LongInt;
  i, bar: Integer;
  grade: Real;

begin
  Chars := 0; Letters := 0; Words := 0; Sentences := 0; Paragraphs := 0;
  Syllables := 0; Lines := 0; NLong := 0;
  for c := 'a' to 'z' do Freq[c] := 0;
  InPara := False;
  while not Eof do
  begin
    Readln(Line);
    Inc(Lines);
    if Line = '' then InPara := False
    else
    begin
      if not InPara then Inc(Paragraphs);
      InPara := True;
      DoLine(Line);
    end;
  end;
  Writeln('lines ', Lines, ', paragraphs ', Paragraphs, ', sentences ', Sentences);
  Writeln('characters ', Chars, ', letters ', Letters, ', words ', Words, ', syllables ', Syllables);
  if Words > 0 then
    Writeln('letters per word ', Letters / Words:0:2, ', words per sentence ', Words / Sentences:0:2);
  grade := 0.39 * Words / Sentences + 11.8 * Syllables / Words - 15.59;
  Writeln('grade level ', grade:0:1);
  Write('longest words:');
  for i := 1 to NLong do Write(' ', Longest[i], '(', Length(Longest[i]), ')');
  Writeln;
  maxf := 1;
  for c := 'a' to 'z' do
    if Freq[c] > maxf then maxf := Freq[c];
  for c := 'a' to 'z' do
    if Freq[c] > 0 then
    begin
      bar := Freq[c] * Width div maxf;
      Write(c, ' ', Freq[c]:4, ' ', Freq[c] * 100 / Letters:5:1, '% ');
      for i := 1 to bar do Write('=');
      Writeln;
    end;
end.
