program AlgNumeric;
{ Numeric methods with reals: determinant by Gaussian elimination, matrix
  inverse check, Newton's method, Simpson and trapezoid integration,
  GCD/LCM, modular exponentiation, primes by a sieve. }
const
  Size = 4;
  Eps = 1.0e-12;
type
  TMatrix = array[1..Size, 1..Size] of Real;
  TVector = array[1..Size] of Real;
  TFunc = function(X: Real): Real;
const
  M0: TMatrix = ((2.0, -1.0, 0.0, 3.0),
                 (4.0, 1.5, -2.0, 1.0),
                 (-1.0, 0.5, 3.0, 2.0),
                 (0.0, 2.0, 1.0, -1.0));
var
  M, Inv: TMatrix;
  D: Real;
  I, J, K: Integer;
  Root: Real;
  Iter: Integer;

function Det(A: TMatrix; N: Integer): Real;
var
  I, J, K, P: Integer;
  T, F, R: Real;
begin
  R := 1.0;
  for K := 1 to N do
  begin
    P := K;
    for I := K + 1 to N do
      if Abs(A[I, K]) > Abs(A[P, K]) then P := I;
    if Abs(A[P, K]) < Eps then
    begin
      Det := 0.0;
      Exit;
    end;
    if P <> K then
    begin
      for J := 1 to N do
      begin
        T := A[K, J]; A[K, J] := A[P, J]; A[P, J] := T;
      end;
      R := -R;
    end;
    R := R * A[K, K];
    for I := K + 1 to N do
    begin
      F := A[I, K] / A[K, K];
      for J := K to N do
        A[I, J] := A[I, J] - F * A[K, J];
    end;
  end;
  Det := R;
end;

procedure Invert(A: TMatrix; var B: TMatrix);
var
  I, J, K: Integer;
  F: Real;
begin
  for I := 1 to Size do
    for J := 1 to Size do
      if I = J then B[I, J] := 1.0 else B[I, J] := 0.0;
  for K := 1 to Size do
  begin
    F := A[K, K];
    for J := 1 to Size do
    begin
      A[K, J] := A[K, J] / F;
      B[K, J] := B[K, J] / F;
    end;
    for I := 1 to Size do
      if I <> K then
      begin
        F := A[I, K];
        for J := 1 to Size do
        begin
          A[I, J] := A[I, J] - F * A[K, J];
          B[I, J] := B[I, J] - F * B[K, J];
        end;
      end;
  end;
end;

function Cubic(X: Real): Real;
begin
  Cubic := X * X * X - 2.0 * X - 5.0;
end;

function CubicD(X: Real): Real;
begin
  CubicD := 3.0 * X * X - 2.0;
end;

function Newton(F, DF: TFunc; X0: Real; var Steps: Integer): Real;
var
  X, DX: Real;
begin
  X := X0;
  Steps := 0;
  repeat
    DX := F(X) / DF(X);
    X := X - DX;
    Inc(Steps);
  until (Abs(DX) < 1e-12) or (Steps >= 50);
  Newton := X;
end;

function SqrtNewton(A: Real): Real;
var
  X, Prev: Real;
begin
  if A = 0 then begin SqrtNewton := 0; Exit; end;
  X := A;
  repeat
    Prev := X;
    X := (X + A / X) / 2;
  until Abs(X - Prev) <= 1e-15 * X;
  SqrtNewton := X;
end;

function Sq(X: Real): Real;
begin
  Sq := X * X;
end;

function Gauss(X: Real): Real;
begin
  Gauss := Exp(-X * X / 2) / Sqrt(2 * Pi);
end;

function Simpson(F: TFunc; A, B: Real; N: Integer): Real;
var
  H, S: Real;
  I: Integer;
begin
  if Odd(N) then Inc(N);
  H := (B - A) / N;
  S := F(A) + F(B);
  for I := 1 to N - 1 do
    if Odd(I) then S := S + 4 * F(A + I * H)
    else S := S + 2 * F(A + I * H);
  Simpson := S * H / 3;
end;

function Trapezoid(F: TFunc; A, B: Real; N: Integer): Real;
var
  H, S: Real;
  I: Integer;
begin
  H := (B - A) / N;
  S := (F(A) + F(B)) / 2;
  for I := 1 to N - 1 do S := S + F(A + I * H);
  Trapezoid := S * H;
end;

function GCD(A, B: LongInt): LongInt;
var
  T: LongInt;
begin
  A := Abs(A); B := Abs(B);
  while B <> 0 do
  begin
    T := A mod B; A := B; B := T;
  end;
  GCD := A;
end;

function GCDRec(A, B: LongInt): LongInt;
begin
  if B = 0 then GCDRec := A else GCDRec := GCDRec(B, A mod B);
end;

function LCM(A, B: LongInt): LongInt;
begin
  LCM := A div GCD(A, B) * B;
end;

function MulMod(A, B, M: LongInt): LongInt;
var
  R: LongInt;
begin
  { a*b mod m without overflow for m < 2^30 }
  R := 0;
  A := A mod M;
  while B > 0 do
  begin
    if Odd(B) then R := (R + A) mod M;
    A := (A * 2) mod M;
    B := B shr 1;
  end;
  MulMod := R;
end;

function PowMod(Base, Exp, M: LongInt): LongInt;
var
  R: LongInt;
begin
  R := 1 mod M;
  Base := Base mod M;
  while Exp > 0 do
  begin
    if Exp and 1 = 1 then R := MulMod(R, Base, M);
    Base := MulMod(Base, Base, M);
    Exp := Exp shr 1;
  end;
  PowMod := R;
end;

procedure Sieve(Limit: Integer);
var
  Composite: array[2..5000] of Boolean;
  P, Q, Count, Last, Twins: Integer;
begin
  for P := 2 to Limit do Composite[P] := False;
  P := 2;
  while P * P <= Limit do
  begin
    if not Composite[P] then
    begin
      Q := P * P;
      while Q <= Limit do
      begin
        Composite[Q] := True;
        Q := Q + P;
      end;
    end;
    Inc(P);
  end;
  Count := 0; Last := 0; Twins := 0;
  for P := 2 to Limit do
    if not Composite[P] then
    begin
      Inc(Count);
      if (Last > 0) and (P - Last = 2) then Inc(Twins);
      Last := P;
      if Count <= 25 then Write(P, ' ');
    end;
  WriteLn;
  WriteLn('primes up to ', Limit, ': ', Count, ', largest ', Last, ', twin pairs ', Twins);
end;

begin
  M := M0;
  D := Det(M, Size);
  WriteLn('det = ', D:12:6);
  WriteLn('det 3x3 minor = ', Det(M, 3):10:4, ' 2x2 = ', Det(M, 2):8:3);
  Invert(M, Inv);
  for I := 1 to Size do
  begin
    for J := 1 to Size do Write(Inv[I, J]:10:5);
    WriteLn;
  end;
  { M * Inv should be the identity }
  D := 0;
  for I := 1 to Size do
    for J := 1 to Size do
    begin
      Root := 0;
      for K := 1 to Size do Root := Root + M[I, K] * Inv[K, J];
      if I = J then Root := Root - 1;
      D := D + Abs(Root);
    end;
  WriteLn('identity error small: ', D < 1e-9);
  Root := Newton(Cubic, CubicD, 2.0, Iter);
  WriteLn('root of x^3-2x-5 = ', Root:0:10, ' after ', Iter, ' steps, f = ', Abs(Cubic(Root)) < 1e-9);
  for I := 1 to 5 do
    WriteLn('sqrt(', I * 7, ') = ', SqrtNewton(I * 7):14:10, ' ', Sqrt(I * 7):14:10);
  WriteLn('int x^2 0..3 simpson = ', Simpson(Sq, 0, 3, 10):0:8);
  WriteLn('int x^2 0..3 trapezoid = ', Trapezoid(Sq, 0, 3, 100):0:8);
  WriteLn('int gauss -1..1 = ', Simpson(Gauss, -1, 1, 100):0:8);
  WriteLn('int gauss -3..3 = ', Simpson(Gauss, -3.0, 3.0, 200):12:8);
  WriteLn('real formats: ', 3.14159:8:2, '|', -0.5:6:1, '|', 2.5:0:0, '|', 1e6:12:1, '|', -1234.5678:10:3);
  WriteLn('round/trunc: ', Round(2.5), ' ', Round(-2.5), ' ', Round(3.5), ' ', Trunc(-3.7), ' ', Trunc(3.7),
    ' ', Round(-0.4), ' ', Round(1e9 + 0.6));
  WriteLn('int/frac: ', Int(-3.75):0:2, ' ', Frac(-3.75):0:2, ' ', Int(12.5):0:1);
  WriteLn('gcd(1071,462) = ', GCD(1071, 462), ' rec ', GCDRec(1071, 462), ' gcd(-48,18) = ', GCD(-48, 18));
  WriteLn('lcm(21,6) = ', LCM(21, 6), ' lcm 1..20 = ', LCM(LCM(LCM(LCM(16, 9), 5), 7), LCM(LCM(11, 13), LCM(17, 19))));
  WriteLn('2^10 mod 1000 = ', PowMod(2, 10, 1000), ' 3^200 mod 1000000007 = ', PowMod(3, 200, 1000000007));
  WriteLn('7^(p-1) mod p (p = 998244353) = ', PowMod(7, 998244352, 998244353));
  WriteLn('fermat 561: ', PowMod(2, 560, 561), ' ', PowMod(5, 560, 561));
  Sieve(5000);
  Sieve(100);
end.
