program AlgBigInt;
{ Arbitrary-precision unsigned integers in base 10000 held in Word arrays,
  with digits also kept in Byte arrays: addition, subtraction, comparison,
  multiplication, division by a small number, powers, Fibonacci numbers,
  factorials and a digit-by-digit square root of 2 in Byte digits. }
const
  MaxLimbs = 120;
  Base = 10000;
type
  TBig = record
    Len: Integer;
    Limb: array[1..MaxLimbs] of Word;   { least significant first }
  end;
  TDigits = array[1..130] of Byte;
var
  A, B, C, D: TBig;
  I: Integer;
  R: Word;

procedure SetSmall(var X: TBig; V: LongInt);
begin
  X.Len := 0;
  repeat
    Inc(X.Len);
    X.Limb[X.Len] := V mod Base;
    V := V div Base;
  until V = 0;
end;

procedure Normalize(var X: TBig);
begin
  while (X.Len > 1) and (X.Limb[X.Len] = 0) do Dec(X.Len);
end;

function ToStr(const X: TBig): string;
var
  S, T: string;
  I: Integer;
begin
  Str(X.Limb[X.Len], S);
  for I := X.Len - 1 downto 1 do
  begin
    Str(X.Limb[I], T);
    while Length(T) < 4 do T := '0' + T;
    if Length(S) + 4 > 250 then
    begin
      S := S + '...';
      Break;
    end;
    S := S + T;
  end;
  ToStr := S;
end;

function DigitCount(const X: TBig): Integer;
var
  N: Integer;
  Top: Word;
begin
  N := (X.Len - 1) * 4;
  Top := X.Limb[X.Len];
  repeat
    Inc(N);
    Top := Top div 10;
  until Top = 0;
  DigitCount := N;
end;

procedure Add(const X, Y: TBig; var Z: TBig);
var
  I, N: Integer;
  Carry, S: Word;
  T: TBig;
begin
  if X.Len > Y.Len then N := X.Len else N := Y.Len;
  Carry := 0;
  for I := 1 to N do
  begin
    S := Carry;
    if I <= X.Len then S := S + X.Limb[I];
    if I <= Y.Len then S := S + Y.Limb[I];
    if S >= Base then
    begin
      T.Limb[I] := S - Base;
      Carry := 1;
    end
    else
    begin
      T.Limb[I] := S;
      Carry := 0;
    end;
  end;
  T.Len := N;
  if Carry > 0 then
  begin
    Inc(T.Len);
    T.Limb[T.Len] := Carry;
  end;
  Z := T;
end;

function Compare(const X, Y: TBig): Integer;
var
  I: Integer;
begin
  if X.Len <> Y.Len then
  begin
    Compare := X.Len - Y.Len;
    Exit;
  end;
  for I := X.Len downto 1 do
    if X.Limb[I] <> Y.Limb[I] then
    begin
      Compare := X.Limb[I] - Y.Limb[I];
      Exit;
    end;
  Compare := 0;
end;

{ Z := X - Y for X >= Y }
procedure Sub(const X, Y: TBig; var Z: TBig);
var
  I, Diff, Borrow: Integer;
begin
  Borrow := 0;
  Z.Len := X.Len;
  for I := 1 to X.Len do
  begin
    Diff := X.Limb[I] - Borrow;
    if I <= Y.Len then Diff := Diff - Y.Limb[I];
    if Diff < 0 then
    begin
      Diff := Diff + Base;
      Borrow := 1;
    end
    else
      Borrow := 0;
    Z.Limb[I] := Diff;
  end;
  Normalize(Z);
end;

procedure Mul(const X, Y: TBig; var Z: TBig);
var
  I, J: Integer;
  Acc: array[1..2 * MaxLimbs] of LongInt;
  Carry: LongInt;
begin
  for I := 1 to X.Len + Y.Len do Acc[I] := 0;
  for I := 1 to X.Len do
    for J := 1 to Y.Len do
    begin
      Acc[I + J - 1] := Acc[I + J - 1] + X.Limb[I] * Y.Limb[J];
      if Acc[I + J - 1] >= 1000000000 then
      begin
        Acc[I + J] := Acc[I + J] + Acc[I + J - 1] div Base;
        Acc[I + J - 1] := Acc[I + J - 1] mod Base;
      end;
    end;
  Carry := 0;
  Z.Len := X.Len + Y.Len;
  if Z.Len > MaxLimbs then Z.Len := MaxLimbs;
  for I := 1 to Z.Len do
  begin
    Carry := Carry + Acc[I];
    Z.Limb[I] := Carry mod Base;
    Carry := Carry div Base;
  end;
  Normalize(Z);
end;

procedure DivSmall(var X: TBig; Divisor: Word; var Remainder: Word);
var
  I: Integer;
  Cur: LongInt;
begin
  Cur := 0;
  for I := X.Len downto 1 do
  begin
    Cur := Cur * Base + X.Limb[I];
    X.Limb[I] := Cur div Divisor;
    Cur := Cur mod Divisor;
  end;
  Remainder := Cur;
  Normalize(X);
end;

procedure Power(BaseV: LongInt; E: Integer; var Z: TBig);
var
  P: TBig;
begin
  SetSmall(Z, 1);
  SetSmall(P, BaseV);
  while E > 0 do
  begin
    if Odd(E) then Mul(Z, P, Z);
    E := E shr 1;
    if E > 0 then Mul(P, P, P);
  end;
end;

procedure SqrtTwo(Digits: Integer; var Out: TDigits);
{ digit-by-digit: find the largest d with (20p + d) d <= remainder;
  the remainder and p are kept as byte digit strings, most significant first }
var
  Rem, P, T: TDigits;
  RemLen, PLen, TLen, K, Dg, I, Carry, V: Integer;

  function Less(X: TDigits; XL: Integer; const Y: TDigits; YL: Integer): Boolean;
  var
    I: Integer;
  begin
    while (XL > 1) and (X[1] = 0) do
    begin
      for I := 1 to XL - 1 do X[I] := X[I + 1];
      Dec(XL);
    end;
    Less := False;
    if XL <> YL then Less := XL < YL
    else
      for I := 1 to XL do
        if X[I] <> Y[I] then
        begin
          Less := X[I] < Y[I];
          Exit;
        end;
  end;

begin
  Rem[1] := 2; RemLen := 1;
  PLen := 0;
  for K := 1 to Digits do
  begin
    if K > 1 then
    begin
      Rem[RemLen + 1] := 0; Rem[RemLen + 2] := 0;
      RemLen := RemLen + 2;
    end;
    while (RemLen > 1) and (Rem[1] = 0) do
    begin
      for I := 1 to RemLen - 1 do Rem[I] := Rem[I + 1];
      Dec(RemLen);
    end;
    Dg := 9;
    repeat
      { T := (20 * P + Dg) * Dg }
      TLen := PLen + 1;
      Carry := Dg;
      for I := TLen downto 1 do
      begin
        if I > 1 then V := P[I - 1] * 20 + Carry else V := Carry;
        T[I] := V mod 10;
        Carry := V div 10;
      end;
      while Carry > 0 do
      begin
        for I := TLen downto 1 do T[I + 1] := T[I];
        Inc(TLen);
        T[1] := Carry mod 10;
        Carry := Carry div 10;
      end;
      Carry := 0;
      for I := TLen downto 1 do
      begin
        V := T[I] * Dg + Carry;
        T[I] := V mod 10;
        Carry := V div 10;
      end;
      while Carry > 0 do
      begin
        for I := TLen downto 1 do T[I + 1] := T[I];
        Inc(TLen);
        T[1] := Carry mod 10;
        Carry := Carry div 10;
      end;
      while (TLen > 1) and (T[1] = 0) do
      begin
        for I := 1 to TLen - 1 do T[I] := T[I + 1];
        Dec(TLen);
      end;
      if Less(Rem, RemLen, T, TLen) then Dec(Dg) else Break;
    until Dg = 0;
    if Dg > 0 then
    begin
      { Rem := Rem - T, aligned right }
      Carry := 0;
      for I := 0 to RemLen - 1 do
      begin
        V := Rem[RemLen - I] - Carry;
        if I < TLen then V := V - T[TLen - I];
        if V < 0 then begin V := V + 10; Carry := 1; end else Carry := 0;
        Rem[RemLen - I] := V;
      end;
    end;
    Inc(PLen);
    P[PLen] := Dg;
    Out[K] := Dg;
  end;
end;

var
  Dig: TDigits;
  S: string;
begin
  SetSmall(A, 12345678);
  SetSmall(B, 87654321);
  Add(A, B, C);
  WriteLn('sum ', ToStr(C));
  Mul(A, B, C);
  WriteLn('product ', ToStr(C));
  Power(2, 100, C);
  WriteLn('2^100 = ', ToStr(C), ' (', DigitCount(C), ' digits)');
  Power(3, 80, D);
  WriteLn('3^80 = ', ToStr(D));
  WriteLn('compare ', Compare(C, D) < 0, ' ', Compare(D, C) > 0, ' ', Compare(C, C));
  SetSmall(A, 12345678); SetSmall(B, 87654321);
  WriteLn('compare same length ', Compare(A, B) < 0, ' ', Compare(B, A) > 0);
  Sub(D, C, A);
  WriteLn('3^80 - 2^100 = ', ToStr(A));
  Add(A, C, B);
  WriteLn('back: ', Compare(B, D) = 0);
  SetSmall(A, 0); SetSmall(B, 1);
  for I := 2 to 300 do
  begin
    Add(A, B, C);
    A := B;
    B := C;
  end;
  WriteLn('fib 300 = ', ToStr(B));
  SetSmall(C, 1);
  for I := 2 to 60 do
  begin
    SetSmall(A, I);
    Mul(C, A, C);
  end;
  WriteLn('60! = ', ToStr(C));
  S := '';
  while not ((C.Len = 1) and (C.Limb[1] = 0)) do
  begin
    DivSmall(C, 7, R);
    S := Chr(48 + R) + S;
    if Length(S) > 200 then Break;
  end;
  WriteLn('60! in base 7 = ', S);
  Power(7, 150, C);
  DivSmall(C, 49, R);
  WriteLn('7^150 / 49 has ', DigitCount(C), ' digits, remainder ', R);
  SqrtTwo(60, Dig);
  Write('sqrt 2 = ', Dig[1], '.');
  for I := 2 to 60 do Write(Dig[I]);
  WriteLn;
end.
