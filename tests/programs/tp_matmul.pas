program tp_matmul;
{ Sums, differences and comparisons whose right operand multiplies
  indexed elements, with the left operand indexed as well: the matrix
  product of arrays given as constant and VAR parameters and of global
  arrays, such sums beside calls, such comparisons and differences. }
const
  N = 4;
type
  TMat = array[1..N, 1..N] of Integer;
  TVec = array[1..N] of LongInt;
var
  X, Y, Z, G: TMat;
  V, W, U: TVec;
  I, J, K, Calls: Integer;
  Total: LongInt;

procedure MatMul(const A, B: TMat; var C: TMat);
var I, J, K: Integer;
begin
  for I := 1 to N do
    for J := 1 to N do
    begin
      C[I, J] := 0;
      for K := 1 to N do C[I, J] := C[I, J] + A[I, K] * B[K, J];
    end;
end;

procedure Accumulate(var C: TMat; const A: TMat; F: Integer);
var I, J: Integer;
begin
  for I := 1 to N do
    for J := 1 to N do
      C[I, J] := C[J, I] + A[I, J] * A[J, I] * F;
end;

function Next: Integer;
begin
  Inc(Calls);
  Next := Calls;
end;

procedure Show(const M: TMat);
var I, J: Integer;
begin
  for I := 1 to N do
  begin
    for J := 1 to N do Write(M[I, J]:7);
    WriteLn;
  end;
end;

begin
  for I := 1 to N do
    for J := 1 to N do
    begin
      X[I, J] := I * 2 - J;
      Y[I, J] := (I + J) mod 3 - 1;
    end;
  MatMul(X, Y, Z);
  Show(Z);
  for I := 1 to N do
    for J := 1 to N do
    begin
      G[I, J] := 0;
      for K := 1 to N do G[I, J] := G[I, J] + X[I, K] * Y[K, J];
    end;
  Show(G);
  Accumulate(G, X, 3);
  Show(G);
  for I := 1 to N do begin V[I] := I * 100; W[I] := 7 - I; U[I] := I * I; end;
  for I := 1 to N do V[I] := V[I] + W[I] * U[I] * V[N + 1 - I];
  for I := 1 to N do Write(V[I], ' ');
  WriteLn;
  Total := 0;
  Calls := 0;
  for I := 1 to N do Total := Total + V[I] mod 1000 + W[I] * U[I] + Next * 10 + Next;
  WriteLn(Total, ' ', Calls);
  for I := 1 to N do Write(X[I, I] + Z[I, 1] * Y[1, I] - Next, ' ');
  WriteLn;
  K := 0;
  for I := 1 to N do
    for J := 1 to N do
    begin
      if G[I, J] < X[I, J] * Y[J, I] then Inc(K);
      if Z[I, J] >= X[J, I] * Y[I, J] + X[I, I] then Inc(K, 10);
      if Z[J, I] = X[I, J] * Y[J, I] then Inc(K, 100);
    end;
  WriteLn(K);
  for I := 1 to N do
    for J := 1 to N do
      G[I, J] := (G[I, J] - X[J, I] * Y[I, J] - Z[I, I] * X[J, J]) mod 1000;
  Show(G);
  WriteLn(G[N, N] - X[1, 2] * Y[2, 3] * Z[3, 3], ' ', G[1, 1] - G[2, 2] - X[3, 4] * Y[4, 3]);
end.
