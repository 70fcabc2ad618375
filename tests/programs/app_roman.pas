program Roman;
{ Converts between Arabic and Roman numerals in both directions and
  checks that every number survives the round trip. }

type
  TNumeral = record
    Value: Integer;
    Symbol: string[2];
  end;

const
  Numerals: array[1..13] of TNumeral = (
    (Value: 1000; Symbol: 'M'), (Value: 900; Symbol: 'CM'),
    (Value: 500; Symbol: 'D'), (Value: 400; Symbol: 'CD'),
    (Value: 100; Symbol: 'C'), (Value: 90; Symbol: 'XC'),
    (Value: 50; Symbol: 'L'), (Value: 40; Symbol: 'XL'),
    (Value: 10; Symbol: 'X'), (Value: 9; Symbol: 'IX'),
    (Value: 5; Symbol: 'V'), (Value: 4; Symbol: 'IV'),
    (Value: 1; Symbol: 'I'));
  Title: string[20] = 'Roman numerals';

function ToRoman(N: Integer): string;
var
  i: Integer;
  R: string;
begin
  R := '';
  if (N <= 0) or (N >= 4000) then
  begin
    ToRoman := '?';
    Exit;
  end;
  for i := Low(Numerals) to High(Numerals) do
    while N >= Numerals[i].Value do
    begin
      R := R + Numerals[i].Symbol;
      Dec(N, Numerals[i].Value);
    end;
  ToRoman := R;
end;

function DigitValue(C: Char): Integer;
begin
  case UpCase(C) of
    'I': DigitValue := 1;
    'V': DigitValue := 5;
    'X': DigitValue := 10;
    'L': DigitValue := 50;
    'C': DigitValue := 100;
    'D': DigitValue := 500;
    'M': DigitValue := 1000;
  else
    DigitValue := 0;
  end;
end;

function FromRoman(const S: string; var Value: Integer): Boolean;
var
  i, V, Next: Integer;
begin
  Value := 0;
  FromRoman := False;
  if S = '' then
    Exit;
  for i := 1 to Length(S) do
  begin
    V := DigitValue(S[i]);
    if V = 0 then
      Exit;
    if i < Length(S) then
      Next := DigitValue(S[i + 1])
    else
      Next := 0;
    if V < Next then
      Value := Value - V
    else
      Value := Value + V;
  end;
  { Only canonical spellings are accepted. }
  FromRoman := ToRoman(Value) = UpCase(S);
end;

procedure Underline(const S: string; C: Char);
var
  i: Integer;
begin
  WriteLn(S);
  for i := 1 to Length(S) do
    Write(C);
  WriteLn;
end;

const
  Samples: array[0..9] of Integer = (1, 4, 9, 14, 40, 90, 400, 1994, 2024, 3999);
  Inputs: array[1..8] of string[12] = ('XIV', 'mcmxciv', 'IIII', 'MMXXIV',
    'VX', 'ABC', 'MMMCMXCIX', '');

var
  i, V, Bad, MaxLen, LenSum: Integer;
  S, Longest: string;
begin
  Underline(Title, '=');
  for i := Low(Samples) to High(Samples) do
    WriteLn(Samples[i]:6, ' = ', ToRoman(Samples[i]));
  WriteLn;
  Underline('Parsing', '-');
  for i := 1 to 8 do
  begin
    Write('''', Inputs[i], '''':13 - Length(Inputs[i]));
    if FromRoman(Inputs[i], V) then
      WriteLn(' -> ', V:5)
    else
      WriteLn(' -> invalid');
  end;
  WriteLn;
  Bad := 0;
  MaxLen := 0;
  LenSum := 0;
  Longest := '';
  for i := 1 to 3999 do
  begin
    S := ToRoman(i);
    LenSum := LenSum + Length(S);
    if Length(S) > MaxLen then
    begin
      MaxLen := Length(S);
      Longest := S;
      V := i;
    end;
    if not FromRoman(S, V) or (V <> i) then
      Inc(Bad);
  end;
  WriteLn('Round trip failures: ', Bad);
  WriteLn('Longest numeral: ', Longest, ' (', MaxLen, ' chars)');
  WriteLn('Average length: ', LenSum / 3999:0:3);
  WriteLn('SizeOf(Samples) = ', SizeOf(Samples), ', SizeOf(Title) = ', SizeOf(Title));
end.
