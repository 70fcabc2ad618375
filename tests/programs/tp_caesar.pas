program Caesar;
{ Classic ciphers with character arithmetic: Caesar shifts, Vigenere,
  an Atbash mirror, letter frequencies to break a Caesar shift, and a
  run-length coder; Ord, Chr, Succ, Pred, UpCase and char ranges. }

function Shift(c: Char; k: Integer): Char;
begin
  k := ((k mod 26) + 26) mod 26;
  case c of
    'A'..'Z': Shift := Chr((Ord(c) - Ord('A') + k) mod 26 + Ord('A'));
    'a'..'z': Shift := Chr((Ord(c) - Ord('a') + k) mod 26 + Ord('a'));
  else
    Shift := c;
  end;
end;

function CaesarStr(const s: string; k: Integer): string;
var
  i: Integer;
  r: string;
begin
  r := s;
  for i := 1 to Length(s) do r[i] := Shift(s[i], k);
  CaesarStr := r;
end;

function Vigenere(const s, key: string; decode: Boolean): string;
var
  i, j, k: Integer;
  r: string;
begin
  r := s;
  j := 0;
  for i := 1 to Length(s) do
    if UpCase(s[i]) in ['A'..'Z'] then
    begin
      k := Ord(UpCase(key[j mod Length(key) + 1])) - Ord('A');
      if decode then k := -k;
      r[i] := Shift(s[i], k);
      Inc(j);
    end;
  Vigenere := r;
end;

function Atbash(const s: string): string;
var
  i: Integer;
  r: string;
  c: Char;
begin
  r := s;
  for i := 1 to Length(s) do
  begin
    c := s[i];
    if c in ['a'..'z'] then r[i] := Chr(Ord('z') - (Ord(c) - Ord('a')))
    else if c in ['A'..'Z'] then r[i] := Chr(Ord('Z') + Ord('A') - Ord(c));
  end;
  Atbash := r;
end;

function GuessShift(const s: string): Integer;
var
  freq: array['A'..'Z'] of Integer;
  c, best: Char;
  i: Integer;
begin
  for c := 'A' to 'Z' do freq[c] := 0;
  for i := 1 to Length(s) do
    if UpCase(s[i]) in ['A'..'Z'] then Inc(freq[UpCase(s[i])]);
  best := 'A';
  for c := 'B' to 'Z' do
    if freq[c] > freq[best] then best := c;
  { assume the most frequent letter stands for E }
  GuessShift := (Ord(best) - Ord('E') + 26) mod 26;
end;

function RunLength(const s: string): string;
var
  i, n: Integer;
  r, t: string;
begin
  r := '';
  i := 1;
  while i <= Length(s) do
  begin
    n := 1;
    while (i + n <= Length(s)) and (s[i + n] = s[i]) and (n < 9) do Inc(n);
    if n > 1 then
    begin
      Str(n, t);
      r := r + t;
    end;
    r := r + s[i];
    Inc(i, n);
  end;
  RunLength := r;
end;

function UnRunLength(const s: string): string;
var
  i, n: Integer;
  r: string;
begin
  r := '';
  n := 0;
  for i := 1 to Length(s) do
    if s[i] in ['2'..'9'] then n := Ord(s[i]) - Ord('0')
    else
    begin
      if n = 0 then n := 1;
      while n > 0 do
      begin
        r := r + s[i];
        Dec(n);
      end;
    end;
  UnRunLength := r;
end;

var
  plain, secret, s: string;
  k: Integer;
  c: Char;

begin
  plain := 'Meet me near the old tree at seven, bring the secret letters.';
  for k := 1 to 3 do
    Writeln(k * 7:3, ': ', CaesarStr(plain, k * 7));
  secret := CaesarStr(plain, 11);
  k := GuessShift(secret);
  Writeln('guessed shift ', k, ': ', CaesarStr(secret, -k));
  Writeln(CaesarStr(CaesarStr(plain, -5), 5) = plain);
  s := Vigenere(plain, 'LEMON', False);
  Writeln('vigenere: ', s);
  Writeln('decoded:  ', Vigenere(s, 'LEMON', True));
  Writeln('atbash:   ', Atbash('Wizard of Oz'), ' / ', Atbash(Atbash('Wizard of Oz')));
  s := 'aaabccddddddddddddeffffg';
  Writeln(RunLength(s), ' -> ', UnRunLength(RunLength(s)) = s);
  c := 'a';
  while c <= 'z' do
  begin
    Write(c, UpCase(c));
    c := Succ(Succ(Succ(c)));
  end;
  Writeln;
  c := 'Z';
  repeat
    Write(c);
    c := Pred(c);
  until c < 'T';
  Writeln(' ', Ord('A'), ' ', Chr(Ord('a') - 32), ' ', Ord(Pred('B')), ' ', Ord(#255));
  for c := '0' to '9' do Write(Ord(c) - Ord('0'):2);
  Writeln;
end.
