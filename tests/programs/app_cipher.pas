program Cipher;
{ Caesar, Vigenere and Atbash ciphers, a letter-frequency analysis that
  cracks a Caesar shift, and a run-length encoder. }

type
  TFreq = array['A'..'Z'] of Integer;
  TShortStr = string[40];

const
  English: array[0..25] of Real = (
    8.2, 1.5, 2.8, 4.3, 12.7, 2.2, 2.0, 6.1, 7.0, 0.15, 0.77, 4.0, 2.4,
    6.7, 7.5, 1.9, 0.095, 6.0, 6.3, 9.1, 2.8, 0.98, 2.4, 0.15, 2.0, 0.074);

function Shift(C: Char; K: Integer): Char;
var
  Base: Char;
begin
  if C in ['a'..'z'] then
    Base := 'a'
  else if C in ['A'..'Z'] then
    Base := 'A'
  else
  begin
    Shift := C;
    Exit;
  end;
  Shift := Chr(Ord(Base) + (Ord(C) - Ord(Base) + K + 26) mod 26);
end;

function Caesar(const S: string; K: Integer): string;
var
  i: Integer;
  R: string;
begin
  R := S;
  for i := 1 to Length(R) do
    R[i] := Shift(R[i], K);
  Caesar := R;
end;

function Vigenere(const S, Key: string; Decode: Boolean): string;
var
  i, j, K: Integer;
  R: string;
begin
  R := '';
  j := 0;
  for i := 1 to Length(S) do
    if UpCase(S[i]) in ['A'..'Z'] then
    begin
      K := Ord(UpCase(Key[j mod Length(Key) + 1])) - Ord('A');
      if Decode then
        K := -K;
      R := R + Shift(S[i], K);
      Inc(j);
    end
    else
      R := R + S[i];
  Vigenere := R;
end;

function Atbash(const S: string): string;
var
  i: Integer;
  R: string;
  C: Char;
begin
  R := '';
  for i := 1 to Length(S) do
  begin
    C := S[i];
    case C of
      'a'..'z': C := Chr(Ord('z') - (Ord(C) - Ord('a')));
      'A'..'Z': C := Chr(Ord('Z') - Ord(C) + Ord('A'));
    end;
    R := Concat(R, C);
  end;
  Atbash := R;
end;

procedure Count(const S: string; var F: TFreq; var Total: Integer);
var
  C: Char;
  i: Integer;
begin
  for C := 'A' to 'Z' do
    F[C] := 0;
  Total := 0;
  for i := 1 to Length(S) do
  begin
    C := UpCase(S[i]);
    if (C >= 'A') and (C <= 'Z') then
    begin
      Inc(F[C]);
      Inc(Total);
    end;
  end;
end;

function Crack(const S: string): Integer;
var
  F: TFreq;
  Total, K, Best, i: Integer;
  Score, BestScore, Expected, Diff: Real;
begin
  Count(S, F, Total);
  Best := 0;
  BestScore := 1e30;
  for K := 0 to 25 do
  begin
    Score := 0;
    for i := 0 to 25 do
    begin
      Expected := English[i] * Total / 100;
      Diff := F[Chr(Ord('A') + (i + K) mod 26)] - Expected;
      Score := Score + Diff * Diff / Expected;
    end;
    if Score < BestScore then
    begin
      BestScore := Score;
      Best := K;
    end;
  end;
  Crack := Best;
end;

function RunLength(const S: string): string;
var
  i, n: Integer;
  R, T: string;
begin
  R := '';
  i := 1;
  while i <= Length(S) do
  begin
    n := 1;
    while (i + n <= Length(S)) and (S[i + n] = S[i]) do
      Inc(n);
    if n > 1 then
    begin
      Str(n, T);
      R := R + T;
    end;
    R := R + S[i];
    Inc(i, n);
  end;
  RunLength := R;
end;

procedure Histogram(const S: string);
var
  F: TFreq;
  Total, i: Integer;
  C: Char;
begin
  Count(S, F, Total);
  for C := 'A' to 'Z' do
    if F[C] > 0 then
    begin
      Write(C, ' ', F[C]:2, ' ', F[C] * 100 / Total:5:1, '% ');
      for i := 1 to F[C] do
        Write('*');
      WriteLn;
    end;
end;

var
  Plain, Secret, Back: string;
  Key: TShortStr;
  K: Integer;
begin
  Plain := 'The quick brown fox jumps over the lazy dog, while the eager beaver ' +
           'sleeps near the river bank and dreams of trees.';
  Secret := Caesar(Plain, 7);
  WriteLn('Caesar +7 : ', Secret);
  WriteLn('Back      : ', Caesar(Secret, -7));
  K := Crack(Secret);
  WriteLn('Cracked shift: ', K, ' -> ', Copy(Caesar(Secret, -K), 1, 30), '...');
  Key := 'LEMON';
  Secret := Vigenere('Attack at dawn!', Key, False);
  Back := Vigenere(Secret, Key, True);
  WriteLn('Vigenere  : ', Secret, ' / ', Back);
  WriteLn('Atbash    : ', Atbash('Hello, World'), ' / ', Atbash(Atbash('Hello, World')));
  WriteLn('RLE       : ', RunLength('WWWWWWWWWWWWBWWWWWWWWWWWWBBBWWWWWWWWWWWWWWWWWWWWWWWWBWWWWWWWWWWWWWW'));
  WriteLn('RLE       : ', RunLength('abc'), ' ', RunLength(''), '|', RunLength('zz'));
  WriteLn('ROT13 x2  : ', Caesar(Caesar('Why did the chicken cross the road?', 13), 13));
  Histogram('Mississippi river');
  WriteLn(Length(Plain), ' ', Pos('fox', Plain), ' ', Pos('cat', Plain), ' ', Pos('e', Copy(Plain, 40, 20)));
end.
