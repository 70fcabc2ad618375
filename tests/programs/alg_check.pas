program AlgCheck;
{$IFDEF FPC}{$R-}{$Q-}{$ENDIF}
{ Checksums and calendar arithmetic: table-driven CRC-32, Adler-32,
  Fletcher-16, Luhn, ISBN; Julian day numbers, weekday, Easter (computus),
  days between dates; base conversion and Roman numerals. }
var
  CrcTable: array[0..255] of LongInt;
  Data: string;
  I, Y, M, D: Integer;

procedure MakeCrcTable;
var
  N, K: Integer;
  C: LongInt;
begin
  for N := 0 to 255 do
  begin
    C := N;
    for K := 1 to 8 do
      if C and 1 <> 0 then C := LongInt($EDB88320) xor (C shr 1)
      else C := C shr 1;
    CrcTable[N] := C;
  end;
end;

function Crc32(const S: string): LongInt;
var
  C: LongInt;
  I: Integer;
begin
  C := -1;
  for I := 1 to Length(S) do
    C := CrcTable[(C xor Ord(S[I])) and $FF] xor (C shr 8);
  Crc32 := not C;
end;

function Hex8(V: LongInt): string;
const
  H: array[0..15] of Char = ('0','1','2','3','4','5','6','7','8','9','a','b','c','d','e','f');
var
  S: string;
  I: Integer;
begin
  S := '';
  for I := 0 to 7 do
  begin
    S := H[V and 15] + S;
    V := V shr 4;
  end;
  Hex8 := S;
end;

function Adler32(const S: string): LongInt;
var
  A, B: LongInt;
  I: Integer;
begin
  A := 1; B := 0;
  for I := 1 to Length(S) do
  begin
    A := (A + Ord(S[I])) mod 65521;
    B := (B + A) mod 65521;
  end;
  Adler32 := (B shl 16) or A;
end;

function Fletcher16(const S: string): Word;
var
  S1, S2: Word;
  I: Integer;
begin
  S1 := 0; S2 := 0;
  for I := 1 to Length(S) do
  begin
    S1 := (S1 + Ord(S[I])) mod 255;
    S2 := (S2 + S1) mod 255;
  end;
  Fletcher16 := (S2 shl 8) or S1;
end;

function Luhn(const Digits: string): Boolean;
var
  I, Sum, V: Integer;
  Dbl: Boolean;
begin
  Sum := 0;
  Dbl := False;
  for I := Length(Digits) downto 1 do
    if Digits[I] in ['0'..'9'] then
    begin
      V := Ord(Digits[I]) - 48;
      if Dbl then
      begin
        V := V * 2;
        if V > 9 then V := V - 9;
      end;
      Sum := Sum + V;
      Dbl := not Dbl;
    end;
  Luhn := Sum mod 10 = 0;
end;

function IsbnOk(const S: string): Boolean;
var
  I, N, Sum: Integer;
  C: Char;
begin
  Sum := 0; N := 0;
  for I := 1 to Length(S) do
  begin
    C := UpCase(S[I]);
    if C in ['0'..'9', 'X'] then
    begin
      Inc(N);
      if C = 'X' then Sum := Sum + 10 * (11 - N)
      else Sum := Sum + (Ord(C) - 48) * (11 - N);
    end;
  end;
  IsbnOk := (N = 10) and (Sum mod 11 = 0);
end;

function JulianDay(Y, M, D: Integer): LongInt;
var
  A, YY, MM: LongInt;
begin
  A := (14 - M) div 12;
  YY := Y + 4800 - A;
  MM := M + 12 * A - 3;
  JulianDay := D + (153 * MM + 2) div 5 + 365 * YY + YY div 4 - YY div 100 + YY div 400 - 32045;
end;

procedure FromJulian(J: LongInt; var Y, M, D: Integer);
var
  A, B, C, DD, E, MM: LongInt;
begin
  A := J + 32044;
  B := (4 * A + 3) div 146097;
  C := A - 146097 * B div 4;
  DD := (4 * C + 3) div 1461;
  E := C - 1461 * DD div 4;
  MM := (5 * E + 2) div 153;
  D := E - (153 * MM + 2) div 5 + 1;
  M := MM + 3 - 12 * (MM div 10);
  Y := 100 * B + DD - 4800 + MM div 10;
end;

function WeekDay(Y, M, D: Integer): string;
const
  Names: array[0..6] of string[9] = ('Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday',
    'Saturday', 'Sunday');
begin
  WeekDay := Names[JulianDay(Y, M, D) mod 7];
end;

procedure Easter(Y: Integer; var M, D: Integer);
var
  A, B, C, DD, E, F, G, H, I, K, L, MM: Integer;
begin
  A := Y mod 19;
  B := Y div 100; C := Y mod 100;
  DD := B div 4; E := B mod 4;
  F := (B + 8) div 25;
  G := (B - F + 1) div 3;
  H := (19 * A + B - DD - G + 15) mod 30;
  I := C div 4; K := C mod 4;
  L := (32 + 2 * E + 2 * I - H - K) mod 7;
  MM := (A + 11 * H + 22 * L) div 451;
  M := (H + L - 7 * MM + 114) div 31;
  D := (H + L - 7 * MM + 114) mod 31 + 1;
end;

function ToBase(V: LongInt; Base: Integer): string;
var
  S: string;
  Neg: Boolean;
  Digit: Integer;
begin
  if V = 0 then begin ToBase := '0'; Exit; end;
  Neg := V < 0;
  S := '';
  while V <> 0 do
  begin
    Digit := Abs(V mod Base);
    if Digit < 10 then S := Chr(48 + Digit) + S else S := Chr(55 + Digit) + S;
    V := V div Base;
  end;
  if Neg then S := '-' + S;
  ToBase := S;
end;

function Roman(N: Integer): string;
const
  Vals: array[1..13] of Integer = (1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1);
  Syms: array[1..13] of string[2] = ('M', 'CM', 'D', 'CD', 'C', 'XC', 'L', 'XL', 'X', 'IX', 'V', 'IV', 'I');
var
  S: string;
  I: Integer;
begin
  S := '';
  for I := 1 to 13 do
    while N >= Vals[I] do
    begin
      S := S + Syms[I];
      N := N - Vals[I];
    end;
  Roman := S;
end;

function FromRoman(const S: string): Integer;
  function Value(C: Char): Integer;
  begin
    case C of
      'I': Value := 1; 'V': Value := 5; 'X': Value := 10; 'L': Value := 50;
      'C': Value := 100; 'D': Value := 500; 'M': Value := 1000;
    else
      Value := 0;
    end;
  end;
var
  I, T: Integer;
begin
  T := 0;
  for I := 1 to Length(S) do
    if (I < Length(S)) and (Value(S[I]) < Value(S[I + 1])) then T := T - Value(S[I])
    else T := T + Value(S[I]);
  FromRoman := T;
end;

begin
  MakeCrcTable;
  WriteLn('table ', Hex8(CrcTable[1]), ' ', Hex8(CrcTable[128]), ' ', Hex8(CrcTable[255]));
  Data := 'The quick brown fox jumps over the lazy dog';
  WriteLn('crc32 ', Hex8(Crc32(Data)), ' ', Hex8(Crc32('')), ' ', Hex8(Crc32('123456789')));
  WriteLn('adler32 ', Hex8(Adler32(Data)), ' ', Hex8(Adler32('Wikipedia')));
  WriteLn('fletcher16 ', Fletcher16('abcde'), ' ', Fletcher16('abcdef'), ' ', Fletcher16(Data));
  WriteLn('luhn ', Luhn('4539 1488 0343 6467'), ' ', Luhn('8273 1232 7352 0569'), ' ', Luhn('79927398713'));
  WriteLn('isbn ', IsbnOk('0-306-40615-2'), ' ', IsbnOk('0-306-40615-3'), ' ', IsbnOk('0-8044-2957-x'));
  WriteLn('jd 2000-01-01 = ', JulianDay(2000, 1, 1), ', 1970-01-01 = ', JulianDay(1970, 1, 1));
  WriteLn('days 1969-07-20 .. 2024-02-29 = ', JulianDay(2024, 2, 29) - JulianDay(1969, 7, 20));
  FromJulian(JulianDay(2024, 2, 29) + 1000, Y, M, D);
  WriteLn('2024-02-29 + 1000 days = ', Y, '-', M, '-', D);
  FromJulian(2460000, Y, M, D);
  WriteLn('jd 2460000 = ', Y, '-', M, '-', D);
  WriteLn(WeekDay(2000, 1, 1), ' ', WeekDay(1969, 7, 20), ' ', WeekDay(2026, 12, 22), ' ', WeekDay(1600, 3, 1));
  for I := 0 to 7 do
  begin
    Easter(1990 + I * 5, M, D);
    Write(1990 + I * 5, ':', M, '/', D, ' ');
  end;
  WriteLn;
  WriteLn(ToBase(255, 2), ' ', ToBase(255, 16), ' ', ToBase(-255, 7), ' ', ToBase(MaxInt, 36), ' ',
    ToBase(-MaxInt - 1, 16), ' ', ToBase(123456789, 3));
  for I := 1 to 12 do Write(Roman(I * 167), '=', FromRoman(Roman(I * 167)), ' ');
  WriteLn;
  WriteLn(Roman(3999), ' ', FromRoman('MCMXCIV'), ' ', FromRoman('MMXXVI'));
end.
