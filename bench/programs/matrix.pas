program Matrix;
{ Matrix multiplication: two 300 x 300 matrices of doubles and two of
  integers, each product summed into a checksum. }
const
  N = 300;
type
  TRealMatrix = array[1..N, 1..N] of Double;
  TIntMatrix = array[1..N, 1..N] of Integer;
var
  A, B, C: TRealMatrix;
  P, Q, R: TIntMatrix;
  I, J, K, S: Integer;
  RS, Trace: Double;
begin
  for I := 1 to N do
    for J := 1 to N do
    begin
      A[I, J] := (I + J) mod 10 / 10;
      B[I, J] := (I * J) mod 7 / 7;
      P[I, J] := (I + 2 * J) mod 13;
      Q[I, J] := (3 * I + J) mod 11;
    end;
  for I := 1 to N do
    for J := 1 to N do
    begin
      RS := 0.0;
      for K := 1 to N do
        RS := RS + A[I, K] * B[K, J];
      C[I, J] := RS;
    end;
  for I := 1 to N do
    for J := 1 to N do
    begin
      S := 0;
      for K := 1 to N do
        S := S + P[I, K] * Q[K, J];
      R[I, J] := S;
    end;
  Trace := 0.0;
  S := 0;
  for I := 1 to N do
  begin
    Trace := Trace + C[I, I] + C[I, N + 1 - I];
    for J := 1 to N do
      S := (S + R[I, J] * (J mod 5 + 1)) mod 1000000007;
  end;
  WriteLn('real trace: ', Trace:0:4);
  WriteLn('integer checksum: ', S);
end.
