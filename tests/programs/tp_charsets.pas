program CharSets;
{ Character classes as sets: constant set expressions, Include/Exclude,
  set comparisons, sets of small numbers, and a scanner that classifies
  the characters of a few lines. }

const
  Upper = ['A'..'Z'];
  Lower = ['a'..'z'];
  Letters = Upper + Lower;
  Digits = ['0'..'9'];
  AlNum = Letters + Digits + ['_'];
  Vowels = ['A', 'E', 'I', 'O', 'U', 'a', 'e', 'i', 'o', 'u'];
  Consonants = Letters - Vowels;
  HexLetters = Letters * ['A'..'F', 'a'..'f'];
  Punct: set of Char = ['.', ',', ';', ':', '!', '?'];
  HexDigits: set of Char = Digits + HexLetters;

type
  TCharSet = set of Char;
  TSmall = set of 0..31;

function SetToStr(const s: TCharSet): string;
var
  c: Char;
  r: string;
  first, last: Integer;
begin
  r := '';
  c := #0;
  first := -1;
  for last := 0 to 256 do
  begin
    if (last < 256) and (Chr(last) in s) then
    begin
      if first < 0 then first := last;
    end
    else if first >= 0 then
    begin
      if r <> '' then r := r + ',';
      if last - 1 = first then r := r + Chr(first)
      else r := r + Chr(first) + '-' + Chr(last - 1);
      first := -1;
    end;
  end;
  if c <> #0 then r := '?';
  SetToStr := '[' + r + ']';
end;

function Card(const s: TCharSet): Integer;
var
  c: Char;
  n: Integer;
begin
  n := 0;
  for c := #0 to #255 do
    if c in s then Inc(n);
  Card := n;
end;

procedure Classify(const line: string);
var
  i, nv, nc, nd, np, ns, no: Integer;
  seen: TCharSet;
begin
  nv := 0; nc := 0; nd := 0; np := 0; ns := 0; no := 0;
  seen := [];
  for i := 1 to Length(line) do
  begin
    Include(seen, UpCase(line[i]));
    if line[i] in Vowels then Inc(nv)
    else if line[i] in Consonants then Inc(nc)
    else if line[i] in Digits then Inc(nd)
    else if line[i] in Punct then Inc(np)
    else if line[i] = ' ' then Inc(ns)
    else Inc(no);
  end;
  seen := seen * Letters;
  Writeln('"', line, '"');
  Writeln('  vowels ', nv, ', consonants ', nc, ', digits ', nd, ', punctuation ', np,
    ', blanks ', ns, ', other ', no);
  Writeln('  letters used: ', SetToStr(seen), ' (', Card(seen), ')');
  if Upper - seen = [] then Writeln('  a pangram!')
  else Writeln('  missing: ', SetToStr(Upper - seen));
end;

function IsIdent(const s: string): Boolean;
var
  i: Integer;
begin
  IsIdent := False;
  if (s = '') or not (s[1] in Letters + ['_']) then Exit;
  for i := 2 to Length(s) do
    if not (s[i] in AlNum) then Exit;
  IsIdent := True;
end;

function IsHex(const s: string): Boolean;
var
  i: Integer;
begin
  IsHex := s <> '';
  for i := 1 to Length(s) do
    if not (s[i] in HexDigits) then
    begin
      IsHex := False;
      Break;
    end;
end;

var
  a, b: TSmall;
  i: Integer;
  cs: TCharSet;

begin
  Writeln('letters    ', Card(Letters));
  Writeln('consonants ', Card(Consonants), ' ', SetToStr(Consonants * Upper));
  Writeln('hex        ', SetToStr(HexDigits));
  Writeln('alnum      ', SetToStr(AlNum));
  Writeln('punct      ', SetToStr(Punct));
  Classify('The quick brown fox jumps over the lazy dog.');
  Classify('Hello, World! 2024?');
  Classify('Pack my box with five dozen liquor jugs; 42 times_');
  Writeln(IsIdent('x1'), IsIdent('_tmp'), IsIdent('1abc'), IsIdent('a-b'), IsIdent(''));
  Writeln(IsHex('DEADbeef'), IsHex('0x10'), IsHex('123'), IsHex('G'));

  { sets of numbers }
  a := [];
  b := [];
  for i := 0 to 31 do
  begin
    if i mod 2 = 0 then Include(a, i);
    if i mod 3 = 0 then Include(b, i);
  end;
  Write('a*b:');
  for i := 0 to 31 do if i in a * b then Write(' ', i);
  Writeln;
  Write('a-b:');
  for i := 0 to 31 do if i in a - b then Write(' ', i);
  Writeln;
  Exclude(a, 0);
  Exclude(a, 30);
  Write('a after Exclude: ');
  for i := 0 to 31 do if i in a then Write(i, ' ');
  Writeln;
  Writeln('[2,4] <= a: ', [2, 4] <= a, '   a >= [3]: ', a >= [3], '   a = a+[]: ', a = a + []);
  Writeln('a <> b: ', a <> b, '   [] <= b: ', [] <= b);
  cs := ['x'..'z'];
  cs := cs + [Succ('z')] - ['y'];
  Writeln(SetToStr(cs), ' ', 'y' in cs, ' ', '{' in cs);
end.
