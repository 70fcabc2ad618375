program RealLoops;
{ Real variables in loops, as the optimizer may keep them on the FPU stack:
  accumulators, globals and locals, Single (rounded at every store),
  Double and Extended; loops left by Break, Exit and Goto; variables
  changed through pointers, VAR parameters and absolute overlays inside
  loops; nested loops with more variables than the FPU has registers;
  compares of every kind; real function results. }
label
  Done;
type
  PDouble = ^Double;
var
  I, J, K, N: Integer;
  A, B, C, D, E, F, G, H, X, Y, Z: Double;
  S, T: Single;
  EX, EY: Extended;
  P: PDouble;
  V: array[1..10] of Double;
  Over: Double;
  Parts: array[0..0] of Double absolute Over;
  Counts: array[1..6] of Integer;

procedure Show(const Name: String; R: Double);
begin
  WriteLn(Name, ' ', R:0:6);
end;

{ A local accumulator and a function result computed in a loop. }
function SumTo(Limit: Integer): Double;
var
  Acc, Step: Double;
  L: Integer;
begin
  Acc := 0;
  Step := 0.5;
  for L := 1 to Limit do
  begin
    Acc := Acc + Step * L;
    Step := Step * 0.75;
  end;
  SumTo := Acc;
end;

{ Exit leaves the loop with the result set in it. }
function FirstAbove(Limit: Double): Double;
var
  L: Integer;
  R: Double;
begin
  R := 1;
  for L := 1 to 100 do
  begin
    R := R * 1.5;
    FirstAbove := R;
    if R > Limit then Exit;
  end;
  FirstAbove := -1;
end;

{ A VAR parameter changed in a loop, and read back in it. }
procedure Scale(var R: Double; Times: Integer);
var
  L: Integer;
  Q: Double;
begin
  Q := 0;
  for L := 1 to Times do
  begin
    R := R * 1.25;
    Q := Q + R;
  end;
  R := R + Q;
end;

{ Counts the pairs of values for which each comparison holds. }
procedure CompareAll;
var
  L, M: Integer;
  U, W: Double;
  SU: Single;
  EU: Extended;
begin
  for L := 1 to 6 do Counts[L] := 0;
  for L := 0 to 8 do
    for M := 0 to 8 do
    begin
      U := L * 0.25;
      W := (M div 2) * 0.5;
      if U < W then Inc(Counts[1]);
      if U <= W then Inc(Counts[2]);
      if U = W then Inc(Counts[3]);
      if U <> W then Inc(Counts[4]);
      if U > W then Inc(Counts[5]);
      if U >= W then Inc(Counts[6]);
    end;
  WriteLn('double compares ', Counts[1], ' ', Counts[2], ' ', Counts[3], ' ', Counts[4], ' ',
          Counts[5], ' ', Counts[6]);
  for L := 1 to 6 do Counts[L] := 0;
  for L := 0 to 8 do
  begin
    SU := L * 0.1;
    EU := L * 0.125;
    for M := 0 to 8 do
    begin
      if SU < M * 0.1 then Inc(Counts[1]);
      if M * 0.1 <= SU then Inc(Counts[2]);
      if EU = M / 8 then Inc(Counts[3]);
      if EU <> M then Inc(Counts[4]);
      if M > EU * 4 then Inc(Counts[5]);
      if L >= M * 0.5 then Inc(Counts[6]);
    end;
  end;
  WriteLn('mixed compares ', Counts[1], ' ', Counts[2], ' ', Counts[3], ' ', Counts[4], ' ',
          Counts[5], ' ', Counts[6]);
end;

begin
  { An accumulator and a product over a loop. }
  A := 0;
  B := 1;
  for I := 1 to 20 do
  begin
    A := A + I * 0.5;
    B := B * 1.1;
  end;
  Show('sum', A);
  Show('product', B);

  { A Single rounds at every store: its sum differs from a Double's. }
  S := 0;
  X := 0;
  for I := 1 to 1000 do
  begin
    S := S + 0.1;
    X := X + 0.1;
  end;
  WriteLn('single ', S:0:4, ' double ', X:0:4, ' differ ', S <> X);
  T := 1;
  for I := 1 to 30 do T := T / 3 * 3.0000001;
  WriteLn('single steps ', T:0:6);

  { Extended accumulators. }
  EX := 1;
  EY := 0;
  for I := 1 to 40 do
  begin
    EX := EX * 1.05;
    EY := EY + EX;
  end;
  WriteLn('extended ', EX:0:6, ' ', EY:0:4);
  { A Double holds Pi rounded; the Extended copy keeps that rounding. }
  X := Pi;
  EX := X;
  EY := Pi;
  WriteLn('pi rounded ', EY - EX <> 0, ' ', Abs(EY - EX) < 1E-15);

  { Many variables in nested loops. }
  A := 1; B := 2; C := 3; D := 4; E := 5; F := 6; G := 7; H := 8; Z := 0;
  for I := 1 to 30 do
  begin
    for J := 1 to 4 do
    begin
      A := A + B * 0.01;
      B := B - C * 0.001;
      C := C + D * 0.002;
      D := D * 0.999;
      E := E + F / 100;
      F := F - G / 1000;
      G := G + H / 500;
      H := H * 1.001;
      Z := Z + A + B + C + D + E + F + G + H;
    end;
    Z := Z / 2;
  end;
  Show('a', A); Show('b', B); Show('c', C); Show('d', D);
  Show('e', E); Show('f', F); Show('g', G); Show('h', H); Show('z', Z);

  { Break with the accumulator's last value. }
  X := 1;
  Y := 0;
  for I := 1 to 1000 do
  begin
    X := X * 1.3;
    if X > 500 then Break;
    Y := Y + X;
  end;
  WriteLn('break at ', I, ' x ', X:0:4, ' y ', Y:0:4);

  { A while loop on a real condition, a repeat loop with Continue. }
  X := 0.001;
  N := 0;
  while X < 1000 do
  begin
    X := X * 2.5;
    Inc(N);
  end;
  WriteLn('while ', N, ' ', X:0:4);
  X := 100;
  Y := 0;
  N := 0;
  repeat
    X := X - 7.5;
    Inc(N);
    if N mod 3 = 0 then Continue;
    Y := Y + X;
  until X <= 0;
  WriteLn('repeat ', N, ' ', X:0:2, ' ', Y:0:2);

  { Goto out of two loops. }
  X := 0;
  for I := 1 to 10 do
    for J := 1 to 10 do
    begin
      X := X + I * J * 0.5;
      if X > 100 then goto Done;
    end;
Done:
  WriteLn('goto at ', I, ' ', J, ' x ', X:0:2);

  { Changed through a pointer inside the loop. }
  X := 1;
  Y := 0;
  P := @X;
  for I := 1 to 10 do
  begin
    X := X + 1;
    P^ := P^ * 2;
    Y := Y + X;
  end;
  Show('pointer x', X);
  Show('pointer y', Y);

  { Changed through an overlay indexed at run time. }
  Over := 1;
  N := 0;
  for I := 1 to 5 do
  begin
    Over := Over + 1;
    Parts[N] := Parts[N] * 3;
  end;
  Show('overlay', Over);

  { Array elements and a scalar accumulator. }
  for I := 1 to 10 do V[I] := I * 1.5;
  X := 0;
  for K := 1 to 3 do
    for I := 1 to 10 do
    begin
      V[I] := V[I] * 0.5 + X * 0.01;
      X := X + V[I];
    end;
  Show('array x', X);
  Show('array v10', V[10]);

  { VAR parameters, locals and function results. }
  X := 2;
  Scale(X, 5);
  Show('scale', X);
  Show('sumto', SumTo(25));
  Show('first above', FirstAbove(1000));
  Show('none above', FirstAbove(1E300 * 1E8));
  CompareAll;

  { Integers converted in the loop, and a call in it. }
  X := 0;
  for I := 1 to 100 do
  begin
    X := X + I;
    if I mod 10 = 0 then X := X - Sqrt(I);
  end;
  Show('converted', X);
end.
