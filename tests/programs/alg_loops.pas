program AlgLoops;
{ Loops of every kind with complex conditions, loop bounds at the edges of
  their types, break/continue/exit, and deeply nested expressions in integer
  and real arithmetic. }
type
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
var
  I, J, K, N, Sum: Integer;
  L: LongInt;
  B: Byte;
  C: Char;
  W: Word;
  SI: ShortInt;
  D: TDay;
  A, X, Y, Z, R: Real;
  Found, Done: Boolean;
  Arr: array[1..20] of Integer;

function F(V: Integer): Integer;
begin
  F := V * V - 3 * V + 1;
end;

function G(A, B: Real): Real;
begin
  G := (A + B) / 2;
end;

function Collatz(V: LongInt): Integer;
var
  Steps: Integer;
begin
  Steps := 0;
  while V <> 1 do
  begin
    if Odd(V) then V := 3 * V + 1 else V := V div 2;
    Inc(Steps);
  end;
  Collatz := Steps;
end;

function FirstRepeat(Start: Integer): Integer;
var
  Seen: array[0..999] of Boolean;
  V, Steps: Integer;
begin
  for V := 0 to 999 do Seen[V] := False;
  V := Start;
  Steps := 0;
  repeat
    Seen[V] := True;
    V := (V * V + 7) mod 1000;
    Inc(Steps);
  until Seen[V] or (Steps > 2000);
  FirstRepeat := Steps;
end;

function SearchPair(Target: Integer): Integer;
var
  I, J: Integer;
begin
  for I := 1 to 20 do
    for J := I + 1 to 20 do
      if Arr[I] + Arr[J] = Target then
      begin
        SearchPair := I * 100 + J;
        Exit;
      end;
  SearchPair := -1;
end;

begin
  { for loops at the ends of their types }
  N := 0;
  for B := 250 to 255 do N := N + B;
  WriteLn('byte loop to 255: ', N, ' B=', B);
  N := 0;
  for B := 5 downto 0 do N := N * 10 + B;
  WriteLn('byte downto 0: ', N);
  N := 0;
  for SI := -128 to -120 do N := N + SI;
  WriteLn('shortint from -128: ', N);
  L := 0;
  for W := 65530 to 65535 do L := L + W;
  WriteLn('word to 65535: ', L);
  L := 0;
  for I := MaxInt - 3 to MaxInt do L := L + (I - MaxInt);
  WriteLn('integer to MaxInt: ', L);
  L := 0;
  for I := -MaxInt - 1 to -MaxInt + 2 do L := L + 1;
  WriteLn('integer from MinInt: ', L);
  N := 0;
  for I := 10 to 1 do N := N + 1;
  for I := 1 downto 10 do N := N + 1;
  WriteLn('empty loops: ', N);
  Write('chars:');
  for C := 'a' to 'f' do Write(' ', C, Ord(C) - 96);
  for C := 'Z' downto 'W' do Write(C);
  WriteLn;
  Write('days:');
  for D := Tue to Sat do Write(' ', Ord(D));
  for D := Sun downto Fri do Write(' ', Ord(D) * 10);
  WriteLn;
  { bounds evaluated once }
  N := 5; K := 0;
  for I := 1 to N do
  begin
    N := N + 1;
    K := K + I;
  end;
  WriteLn('bound once: K=', K, ' N=', N);
  { nested loops with break and continue }
  Sum := 0;
  for I := 1 to 10 do
  begin
    if I mod 3 = 0 then Continue;
    J := 0;
    while True do
    begin
      Inc(J);
      if J > I then Break;
      if Odd(J) then Continue;
      Sum := Sum + I * J;
    end;
    if Sum > 300 then Break;
  end;
  WriteLn('break/continue: Sum=', Sum, ' I=', I, ' J=', J);
  K := 0;
  repeat
    Inc(K);
    if K = 3 then Continue;
    if K > 7 then Break;
  until K >= 100;
  WriteLn('repeat break at ', K);
  { complex conditions }
  for I := 1 to 20 do Arr[I] := F(I) mod 37;
  Write('arr:');
  for I := 1 to 20 do Write(' ', Arr[I]);
  WriteLn;
  I := 1; Found := False; Done := False;
  while not Found and not Done do
  begin
    if (Arr[I] > 20) and not Odd(Arr[I]) or (Arr[I] = 0) then Found := True
    else if I >= 20 then Done := True
    else Inc(I);
  end;
  WriteLn('found ', Found, ' at ', I, ' done ', Done);
  N := 0;
  for I := 1 to 20 do
    if ((I mod 2 = 0) xor (I mod 3 = 0)) and not ((I > 15) or (I < 3)) then Inc(N);
  WriteLn('xor count ', N);
  N := 0;
  for I := -5 to 5 do
    for J := -5 to 5 do
      if (I * I + J * J <= 16) and ((I <> 0) or (J <> 0)) and not (I = J) then Inc(N);
  WriteLn('disc count ', N);
  WriteLn('pair 30: ', SearchPair(30), ' pair 1000: ', SearchPair(1000), ' pair 40: ', SearchPair(40));
  L := 0;
  for I := 1 to 30 do
    if Collatz(I) > L then L := Collatz(I);
  WriteLn('max collatz below 31: ', L, ' collatz 27: ', Collatz(27), ' 97: ', Collatz(97));
  WriteLn('first repeat: ', FirstRepeat(1), ' ', FirstRepeat(2), ' ', FirstRepeat(999));
  { deeply nested integer expressions }
  I := 7; J := -3; K := 11;
  N := ((I * (J + K) - (K div (I - J)) * (I mod 4 + 1)) * ((J - K) * (I + K) div (3 + (K mod 5)))) -
       (((I + 1) * (J + 2) * (K + 3)) mod ((I * J * K) mod 17 + 20));
  WriteLn('nested int: ', N);
  N := F(F(F(2) + F(3)) - F(I - J)) mod 1000 + F(K) * (F(J) - F(-J)) div (F(1) - 2);
  WriteLn('nested calls: ', N);
  L := (((((((I + 1) * 2 + 3) * 4 + 5) * 6 + 7) * 8 + 9) * 10 + J) * 11 - K) xor ((I shl 4) or (K and 6));
  WriteLn('nested chain: ', L);
  N := I + (J + (K + (I + (J + (K + (I * (J - (K * (I - (J + (K * 2)))))))))));
  WriteLn('right nested: ', N);
  { deeply nested real expressions }
  X := 1.5; Y := -2.25; Z := 0.125;
  A := X + (Y + (Z + (X * (Y - (Z * (X + (Y * (Z - (X / (Y + (Z + 4.0)))))))))));
  WriteLn('right nested real: ', A:0:9);
  A := ((X * Y + Z) * (X - Y * Z) - (X + Y) * (Y + Z) / (X - Z)) / ((X * X + Y * Y + Z * Z) * (1 + X * Y * Z));
  WriteLn('balanced real: ', A:0:9);
  A := G(G(X, Y), G(Z, G(X, G(Y, Z)))) * G(X + Y, Z - X) + G(Sqrt(X * X + Y * Y), Abs(Y) * Z);
  WriteLn('real calls: ', A:0:9);
  R := X * (Y + Z * (X - Y * (Z + X * (Y - Z * (X + Y * (Z - X * (Y + Z * (X - Y)))))))) + Sqr(X - Y) * Sqr(Z + Sqr(X));
  WriteLn('deep real: ', R:0:6);
  R := I * X + J * Y - K * Z + (I + J) / (K - I) * (X - Y) + Trunc(X * K) - Round(Y * I) + Frac(Z * 10);
  WriteLn('mixed: ', R:0:6);
  A := 0;
  for I := 1 to 10 do
    A := A + 1 / (I * (I + Z * 8)) + Sqrt(I) * Ln(I + 1) / Exp(I / 10);
  WriteLn('series: ', A:0:9);
  { nested loops over a triangle with a running condition }
  N := 0; K := 0;
  for I := 1 to 12 do
    for J := 1 to I do
      if (I + J) mod 5 <> 0 then
        if (I * J > 20) and (I - J < 4) or (J = 1) then Inc(N)
        else Inc(K, 2);
  WriteLn('triangle: ', N, ' ', K);
end.
