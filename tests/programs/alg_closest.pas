program AlgClosest;
{ Closest pair of points by brute force and by divide and conquer, with
  the convex hull (monotone chain) and a polygon's area; the counters and
  corner points are named C1, C2, C3 as people often name them, beside the
  string constants of the messages. }
const
  NPts = 40;
type
  TPoint = record
    X, Y: LongInt;
  end;
  TPoints = array[1..NPts] of TPoint;
var
  Pts, ByX, Hull: TPoints;
  Seed: LongInt;
  C1, C2, C3: Word;
  P1, P2: TPoint;
  Best: LongInt;
  I, HullN: Integer;
  Area2: LongInt;

function Rnd(N: Integer): Integer;
begin
  Seed := (Seed * 1103515245 + 12345) and $7FFFFFFF;
  Rnd := (Seed shr 8) mod N;
end;

function Dist2(const A, B: TPoint): LongInt;
begin
  Dist2 := Sqr(A.X - B.X) + Sqr(A.Y - B.Y);
end;

function Cross(const O, A, B: TPoint): LongInt;
begin
  Cross := (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
end;

procedure SortByX(var P: TPoints; N: Integer);
var
  I, J: Integer;
  T: TPoint;
begin
  for I := 2 to N do
  begin
    T := P[I];
    J := I - 1;
    while (J >= 1) and ((P[J].X > T.X) or ((P[J].X = T.X) and (P[J].Y > T.Y))) do
    begin
      P[J + 1] := P[J];
      Dec(J);
    end;
    P[J + 1] := T;
  end;
end;

function BruteForce(const P: TPoints; Lo, Hi: Integer; var A, B: TPoint): LongInt;
var
  I, J: Integer;
  D, Best: LongInt;
begin
  Best := MaxInt;
  for I := Lo to Hi - 1 do
    for J := I + 1 to Hi do
    begin
      Inc(C1);
      D := Dist2(P[I], P[J]);
      if D < Best then
      begin
        Best := D;
        A := P[I];
        B := P[J];
      end;
    end;
  BruteForce := Best;
end;

function Closest(const P: TPoints; Lo, Hi: Integer; var A, B: TPoint): LongInt;
var
  Mid, I, J, NS: Integer;
  D, DR, MidX: LongInt;
  RA, RB: TPoint;
  Strip: TPoints;
begin
  if Hi - Lo < 3 then
  begin
    Closest := BruteForce(P, Lo, Hi, A, B);
    Exit;
  end;
  Mid := (Lo + Hi) div 2;
  MidX := P[Mid].X;
  D := Closest(P, Lo, Mid, A, B);
  DR := Closest(P, Mid + 1, Hi, RA, RB);
  if DR < D then
  begin
    D := DR; A := RA; B := RB;
  end;
  NS := 0;
  for I := Lo to Hi do
    if Sqr(P[I].X - MidX) < D then
    begin
      Inc(NS);
      Strip[NS] := P[I];
    end;
  for I := 1 to NS - 1 do
    for J := I + 1 to NS do
    begin
      Inc(C2);
      if Dist2(Strip[I], Strip[J]) < D then
      begin
        D := Dist2(Strip[I], Strip[J]);
        A := Strip[I];
        B := Strip[J];
      end;
    end;
  Closest := D;
end;

procedure ConvexHull(const P: TPoints; N: Integer; var H: TPoints; var HN: Integer);
var
  I, K, Lower: Integer;
begin
  K := 0;
  for I := 1 to N do
  begin
    while (K >= 2) and (Cross(H[K - 1], H[K], P[I]) <= 0) do Dec(K);
    Inc(K);
    H[K] := P[I];
  end;
  Lower := K + 1;
  for I := N - 1 downto 1 do
  begin
    while (K >= Lower) and (Cross(H[K - 1], H[K], P[I]) <= 0) do Dec(K);
    Inc(K);
    H[K] := P[I];
  end;
  HN := K - 1;
end;

begin
  Seed := 4242;
  for I := 1 to NPts do
  begin
    Pts[I].X := Rnd(1000) - 500;
    Pts[I].Y := Rnd(1000) - 500;
  end;
  C1 := 0; C2 := 0; C3 := 0;
  Best := BruteForce(Pts, 1, NPts, P1, P2);
  WriteLn('brute force: distance^2 ', Best, ' between (', P1.X, ',', P1.Y, ') and (', P2.X, ',', P2.Y,
    ') after ', C1, ' comparisons');
  ByX := Pts;
  SortByX(ByX, NPts);
  C1 := 0;
  Best := Closest(ByX, 1, NPts, P1, P2);
  WriteLn('divide and conquer: distance^2 ', Best, ' between (', P1.X, ',', P1.Y, ') and (', P2.X, ',',
    P2.Y, ') after ', C1, ' + ', C2, ' comparisons');
  ConvexHull(ByX, NPts, Hull, HullN);
  Write('hull of ', HullN, ' points:');
  for I := 1 to HullN do Write(' (', Hull[I].X, ',', Hull[I].Y, ')');
  WriteLn;
  Area2 := 0;
  for I := 1 to HullN do
  begin
    C3 := I mod HullN + 1;
    Area2 := Area2 + Hull[I].X * Hull[C3].Y - Hull[C3].X * Hull[I].Y;
  end;
  WriteLn('hull area ', Area2 div 2, '.', Abs(Area2 mod 2) * 5);
  C3 := 0;
  for I := 1 to NPts do
    if (Pts[I].X > 0) = (Pts[I].Y > 0) then Inc(C3);
  WriteLn('points in the first or third quadrant: ', C3, ' of ', NPts);
end.
