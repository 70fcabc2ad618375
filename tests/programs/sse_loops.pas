program SseLoops;
{ Loops that compute with Double variables only: accumulations, a
  Mandelbrot grid, compares of every kind with nested ifs, Break, Continue,
  Exit and Goto out of the loops, locals and globals, integers mixed in. }
label
  Found;
const
  N = 40;
type
  Vec = array[1..N] of Double;
var
  A, B: Vec;
  I, J, K, Iter, Total, Cnt: Integer;
  S, T, U, X, Y, Zr, Zi, Zr2, Zi2, Cr, Ci, M, Half, One, Top: Double;
  Lt, Le, Gt, Ge, Eq, Ne: Integer;

function Dot(var P, Q: Vec; Len: Integer): Double;
var
  I: Integer;
  Acc: Double;
begin
  Acc := 0;
  for I := 1 to Len do
    Acc := Acc + P[I] * Q[I];
  Dot := Acc;
end;

{ Newton's square root, leaving the loop with Exit once close enough. }
function Root(V: Double): Double;
var
  R, Last: Double;
  Steps: Integer;
begin
  R := V;
  Steps := 0;
  while True do
  begin
    Last := R;
    R := (R + V / R) / 2;
    Inc(Steps);
    if (Last - R < 1E-12) and (R - Last < 1E-12) then
    begin
      Root := R;
      Exit;
    end;
    if Steps > 100 then
    begin
      Root := -1;
      Exit;
    end;
  end;
end;

{ The first index from which the running sum exceeds Limit: Break. }
function FirstAbove(Limit: Double): Integer;
var
  I: Integer;
  Sum: Double;
begin
  Sum := 0;
  I := 0;
  repeat
    Inc(I);
    Sum := Sum + A[I];
    if Sum > Limit then
      Break;
  until I = N;
  FirstAbove := I;
end;

procedure Local;
var
  P, Q, R: Double;
  I: Integer;
begin
  P := 1;
  Q := 0;
  R := 0;
  for I := 1 to 30 do
  begin
    Q := Q + P;
    P := P / 2;
    R := R - P * Q;
    if I mod 7 = 0 then
      Continue;
    R := -R;
  end;
  WriteLn('local: ', P:0:12, ' ', Q:0:12, ' ', R:0:12);
end;

begin
  One := 1;
  Top := 1.2;  { a Double, as the constant 1.2 would be wider }
  Half := 0.5;
  for I := 1 to N do
  begin
    A[I] := I * Half;
    B[I] := (N - I) / 3;
  end;
  WriteLn('dot: ', Dot(A, B, N):0:6);

  { Sum, sum of squares, product, alternating sum, absolute values. }
  S := 0;
  T := 0;
  U := 1;
  X := 0;
  Y := 0;
  for I := 1 to N do
  begin
    S := S + A[I];
    T := T + A[I] * A[I];
    U := U * (One + A[I] / 100);
    if Odd(I) then
      X := X - B[I]
    else
      X := X + B[I];
    Y := Y + Abs(B[I] - A[I]);
  end;
  WriteLn('sums: ', S:0:6, ' ', T:0:6, ' ', U:0:6, ' ', X:0:6, ' ', Y:0:6);
  WriteLn('rms: ', Sqrt(T / N):0:9, ' root: ', Root(2):0:12, ' ', Root(1E6):0:9);

  { Compares of every kind against each other and a constant. }
  Lt := 0; Le := 0; Gt := 0; Ge := 0; Eq := 0; Ne := 0;
  for I := 1 to N do
  begin
    X := A[I];
    Y := B[I];
    if X < Y then Inc(Lt);
    if X <= Y then Inc(Le);
    if X > Y then Inc(Gt);
    if X >= Y then Inc(Ge);
    if X = Y then Inc(Eq);
    if X <> Y then Inc(Ne);
    if X = 10 then Inc(Eq, 100);
    if X >= 10 then
      if Y < 5 then
        Inc(Gt, 1000)
      else if Y = 5 then
        Inc(Ge, 1000)
      else
        Inc(Lt, 1000);
  end;
  WriteLn('compares: ', Lt, ' ', Le, ' ', Gt, ' ', Ge, ' ', Eq, ' ', Ne);

  { A small Mandelbrot grid (every constant exact). }
  Total := 0;
  for J := 0 to 23 do
    for I := 0 to 59 do
    begin
      Cr := I / 20 - 2;
      Ci := J / 10 - Top;
      Zr := 0; Zi := 0; Zr2 := 0; Zi2 := 0; M := 0;
      Iter := 0;
      while (Iter < 100) and (M <= 4) do
      begin
        Zi := 2 * Zr * Zi + Ci;
        Zr := Zr2 - Zi2 + Cr;
        Zr2 := Zr * Zr;
        Zi2 := Zi * Zi;
        M := Zr2 + Zi2;
        Inc(Iter);
      end;
      Total := Total + Iter;
    end;
  WriteLn('mandel: ', Total);

  WriteLn('first above: ', FirstAbove(100), ' ', FirstAbove(1E9));
  Local;

  { Goto out of two loops. }
  Cnt := 0;
  S := 0;
  for I := 1 to N do
    for K := 1 to N do
    begin
      S := S + A[I] * B[K];
      Inc(Cnt);
      if S > 5000 then
        goto Found;
    end;
Found:
  WriteLn('goto: ', Cnt, ' ', S:0:6);

  { A loop whose values stay on the stack between two inner loops. }
  S := 0;
  T := 0;
  for I := 1 to 5 do
  begin
    for K := 1 to 10 do
      S := S + K / I;
    for K := 1 to 10 do
      T := T + S / K;
  end;
  WriteLn('nested: ', S:0:9, ' ', T:0:9);
end.
