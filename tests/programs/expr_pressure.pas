{ Expressions whose operands together need more registers than there are:
  elements of two- and three-dimensional arrays (each held in two
  registers), indexes that are themselves elements, records of arrays,
  pointer chains, function calls, reals and strings, nested in every
  order, with and without the overflow and range checks. }
program ExprPressure;

type
  TRow = array[1..4] of Integer;
  TGrid = array[1..4, 1..4] of Integer;
  TCube = array[1..3, 1..3, 1..3] of Integer;
  PNode = ^TNode;
  TNode = record
    Vals: TRow;
    Next: PNode;
  end;
  TRec = record
    Name: string[12];
    M: TGrid;
    W: array[1..4] of Word;
  end;

var
  G: TGrid;
  C: TCube;
  R: TRec;
  RA: array[1..3] of TRec;
  X: array[1..4, 1..4] of Real;
  Head, P: PNode;
  S: array[1..4] of string[8];
  I, J, K, L, T, Sum: Integer;
  Q: Real;

function F(V: Integer): Integer;
begin
  F := V mod 7 + 2;
end;

function F2(A, B: Integer): Integer;
begin
  F2 := A * 3 - B;
end;

procedure Show(const Tag: string; V: Integer);
begin
  WriteLn(Tag, ' ', V);
  Sum := Sum + V;
end;

procedure Setup;
var N: PNode;
begin
  for I := 1 to 4 do
    for J := 1 to 4 do
    begin
      G[I, J] := I * 10 + J;
      R.M[I, J] := I * 3 - J * 2;
      X[I, J] := I / J;
    end;
  for I := 1 to 3 do
    for J := 1 to 3 do
      for K := 1 to 3 do
        C[I, J, K] := I * 9 - J * 4 + K * 2;
  for I := 1 to 3 do
  begin
    RA[I].Name := Copy('abcdefghijkl', I, 5);
    for J := 1 to 4 do
    begin
      RA[I].M[J, I] := I + J;
      RA[I].W[J] := I * 1000 + J;
    end;
  end;
  for I := 1 to 4 do
  begin
    R.W[I] := 100 * I;
    S[I] := Copy('pascal', 1, I + 1);
  end;
  Head := nil;
  for I := 1 to 3 do
  begin
    New(N);
    for J := 1 to 4 do N^.Vals[J] := I * J + 1;
    N^.Next := Head;
    Head := N;
  end;
end;

{ The same shapes inside a routine: the arrays are locals, VAR and CONST
  parameters and variables of the enclosing routine. }
procedure Local(var VG: TGrid; const CG: TGrid);
var LG: TGrid; A, B: Integer;

  procedure Nested;
  begin
    Show('n1', LG[A, B] div (VG[B, A] * CG[A, A] + 1) + LG[B, A] mod (CG[B, B] + VG[A, B]));
    Show('n2', (LG[A, B] - VG[B, A]) * (CG[A, B] - LG[B, B]) - VG[A, A] * (CG[B, A] + LG[A, A]));
  end;

begin
  for A := 1 to 4 do
    for B := 1 to 4 do
      LG[A, B] := A * B - 3;
  A := 2;
  B := 3;
  Show('l1', LG[A, B] div (VG[B, A] * CG[A, A] + 1));
  Show('l2', VG[LG[A, B] - 2, CG[1, 1] - 10] * LG[VG[1, 1] - 10, CG[A, B] - 20]);
  Show('l3', (CG[A, B] + VG[B, A]) * (LG[A, A] - CG[B, B]) div (VG[A, A] - LG[B, B] * 2 + 100));
  Nested;
end;

begin
  Setup;
  I := 2; J := 3; K := 1; L := 4;

  { Division and remainder with a divisor of products of elements. }
  T := G[I, J] div (G[J, I] * G[K, K] + 1);
  Show('d1', T);
  T := G[I, J] mod (G[J, I] * G[K, K] + 1);
  Show('d2', T);
  Show('d3', G[I, J] * (G[J, I] * G[K, K]));
  Show('d4', (G[I, J] + G[J, I]) div (G[K, L] - G[L, K]) + G[L, L] mod (G[K, J] * G[J, K] - G[I, I]));
  Show('d5', G[G[K, K] - 10, G[I, I] - 20] div (G[G[I, K] - 20, J] mod G[K, L] + 1));

  { Subtraction, multiplication and shifts, deep on the right. }
  Show('s1', G[I, J] - G[J, I] * G[K, K]);
  Show('s2', G[I, J] - (G[J, I] - (G[K, K] - (G[L, I] - G[I, L]))));
  Show('s3', (G[I, J] shl 2) - ((G[J, I] shl 1) * (G[K, K] shr 1)) + (G[L, L] shl (G[K, K] and 3)));
  Show('s4', (G[I, J] xor G[J, I]) or ((G[K, K] and G[L, L]) xor (G[I, K] or G[K, I])));

  { Three-dimensional arrays indexed by expressions of elements. }
  Show('c1', C[I, J, K] * C[J, K, I] - C[K, I, J] div (C[1, 2, 3] + C[3, 2, 1] * 2));
  Show('c2', C[C[1, 1, 1] - 6, G[K, K] - 10, Abs(C[2, 2, 2]) mod 3 + 1] + C[J, K, C[3, 3, 3] mod 3 + 1]);
  Show('c3', (C[I, J, K] + C[K, J, I]) * (C[J, I, K] - C[K, I, J]) - (C[1, 1, 2] * C[2, 1, 1] - C[3, 1, 3]));

  { Records of arrays, arrays of records of arrays, pointer chains. }
  Show('r1', R.M[I, J] * R.M[J, I] - RA[K].M[J, K] div (RA[I].M[1, I] + RA[J].M[2, J] + 1));
  Show('r2', RA[I].W[J] - R.W[J] * RA[K].M[I, K] + RA[J].M[L, J] * (R.M[L, L] - R.M[K, K]));
  Show('p1', Head^.Vals[I] * Head^.Next^.Vals[J] - Head^.Next^.Next^.Vals[K] div (Head^.Vals[L] + 1));
  P := Head;
  Show('p2', P^.Next^.Vals[P^.Vals[1] - 3] * (P^.Next^.Next^.Vals[J] + P^.Vals[P^.Next^.Vals[1] - 2]));

  { Function calls and string operands among the elements. }
  Show('f1', F(G[I, J]) * G[J, I] - F2(G[K, K], G[L, L]) div (G[I, I] - F(G[J, J])));
  Show('f2', G[I, J] * F2(G[J, I] * G[K, K], G[L, L] - G[I, K] * G[K, I]) - G[L, K]);
  Show('f3', Length(S[I]) * G[J, I] + Ord(S[L][Length(S[K])]) * (G[K, K] - Length(RA[I].Name)));

  { Reals: elements of real and integer arrays mixed. }
  Q := X[I, J] * G[J, I] - X[K, L] * (G[L, K] + X[J, J] * G[I, I]) / (X[L, L] + G[K, K]);
  WriteLn('q1 ', Q:0:4);
  Q := (X[I, J] + X[J, I]) * (X[K, K] - X[L, L]) - (X[1, 2] * X[2, 1] - X[3, 3] * G[I, J]);
  WriteLn('q2 ', Q:0:4);

  { Targets that need registers while the value waits. }
  G[G[K, K] - 10, G[I, I] - 20] := G[I, J] div (G[J, I] * G[K, K] + 1) + G[L, L];
  Show('t1', G[1, 2]);
  C[C[1, 1, 1] - 6, J, C[3, 3, 3] mod 3 + 1] := C[I, J, K] * C[J, K, I] - C[K, I, J];
  Show('t2', C[1, 3, 3]);

  { The same under overflow and range checks. }
  {$Q+,R+}
  T := G[I, J] - G[J, I] * G[K, K];
  Show('q+1', T);
  T := G[I, J] div (G[J, I] * G[K, K] + 1) - G[L, L] mod (G[K, L] + G[L, K]);
  Show('q+2', T);
  T := (C[I, J, K] + C[K, J, I]) * (C[J, I, K] - C[K, I, J]) - C[1, 1, 2] * C[2, 1, 1];
  Show('q+3', T);
  Show('q+4', G[G[K, K] - 10, G[I, I] - 20] * G[J, G[K, L] - 10] - G[I, J] * G[J, I]);
  {$Q-,R-}

  Local(G, G);
  WriteLn('sum ', Sum);
end.
