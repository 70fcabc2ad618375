program LicmShapes;
{ Index arithmetic in loops of every shape: downto, zero trips, early exits,
  bounds that change inside, records, 2-D and 3-D arrays, negative strides,
  while and repeat loops, local arrays and nested routines. }
type
  TItem = record
    Key: Integer;
    Name: string[7];
    Tag: Word;
  end;
var
  A: array[1..8, 1..9] of Integer;
  C: array[0..3, 0..4, 0..5] of Integer;
  R: array[1..10] of TItem;
  W: array[-5..5] of LongInt;
  I, J, K, N, S, T: Integer;

function Sum3(Plane: Integer): Integer;
var
  L: array[1..4, 1..6] of Integer;
  X, Y, Z: Integer;
begin
  for X := 1 to 4 do
    for Y := 1 to 6 do
      L[X, Y] := X * Y + Plane;
  Z := 0;
  for X := 4 downto 1 do
    for Y := 6 downto 1 do
      Z := Z + L[X, Y] * Y;
  Sum3 := Z;
end;

function RowSum(Row: Integer): Integer;
  function Cell(Col: Integer): Integer;
  begin
    Cell := A[Row, Col];
  end;
var
  Col, Z: Integer;
begin
  Z := 0;
  for Col := 1 to 9 do Z := Z + Cell(Col) * Col;
  RowSum := Z;
end;

begin
  for I := 1 to 8 do
    for J := 1 to 9 do
      A[I, J] := I * 100 + J;

  { downto and a negative stride }
  S := 0;
  for I := 8 downto 1 do
    for J := 9 downto 1 do
      S := S + A[I, J] * (J - I);
  WriteLn('downto: ', S);

  { zero-trip loops leave the control variables and sums alone }
  S := 0; N := 0;
  for I := 1 to N do S := S + A[I, 1];
  for I := 5 to 4 do S := S + A[1, I];
  for J := 3 downto 4 do S := S + A[J, J];
  WriteLn('zero trips: ', S);

  { early exits }
  S := 0;
  for I := 1 to 8 do
  begin
    for J := 1 to 9 do
    begin
      if A[I, J] mod 7 = 0 then Break;
      S := S + A[I, J];
    end;
    if S > 3000 then Break;
  end;
  WriteLn('break: ', S, ' ', I, ' ', J);
  S := 0;
  for I := 1 to 8 do
    for J := 1 to 9 do
    begin
      if (I + J) mod 3 = 0 then Continue;
      S := S + A[I, J] - A[I, 10 - J];
    end;
  WriteLn('continue: ', S);

  { a bound that changes inside the loop (evaluated once) and a while loop
    whose bound changes }
  S := 0; N := 9;
  for J := 1 to N do
  begin
    S := S + A[3, J];
    N := N - 1;
  end;
  WriteLn('for bound: ', S, ' ', N);
  S := 0; N := 9; J := 1;
  while J <= N do
  begin
    S := S + A[4, J];
    Dec(N);
    Inc(J);
  end;
  WriteLn('while bound: ', S, ' ', N, ' ', J);

  { repeat loop with a row computed from two variables }
  S := 0; I := 2; K := 3; J := 1;
  repeat
    S := S + A[I + K, J] + A[K, J + 1];
    J := J + 2;
  until J > 7;
  WriteLn('repeat: ', S);

  { 3-D array }
  for I := 0 to 3 do
    for J := 0 to 4 do
      for K := 0 to 5 do
        C[I, J, K] := I * 1000 + J * 10 + K;
  S := 0;
  for I := 0 to 3 do
    for K := 0 to 5 do
      for J := 0 to 4 do
        S := S + C[I, J, K] * (K + 1) - C[3 - I, J, 5 - K];
  WriteLn('3-D: ', S);

  { records: a 16-byte stride, fields at three offsets }
  for I := 1 to 10 do
  begin
    R[I].Key := 11 - I;
    R[I].Name := Chr(Ord('a') + I);
    R[I].Tag := I * 3;
  end;
  S := 0; T := 0;
  for I := 1 to 10 do
  begin
    S := S + R[I].Key * R[I].Tag;
    T := T + Ord(R[11 - I].Name[1]);
  end;
  WriteLn('records: ', S, ' ', T);
  I := 1;
  while R[I].Key > 3 do Inc(I);
  WriteLn('record search: ', I);

  { negative indices and a stride of -2 }
  for I := -5 to 5 do W[I] := I * I;
  S := 0; I := 5;
  while I >= -5 do
  begin
    S := S + W[I] * I;
    I := I - 2;
  end;
  WriteLn('negative: ', S);

  { an invariant row with a column read from another array, and a row
    that changes with the column }
  for I := 1 to 10 do R[I].Key := (I * 7) mod 9 + 1;
  S := 0; I := 3;
  for K := 1 to 10 do S := S + A[I, R[K].Key] * K;
  T := 0; J := 1;
  while J <= 9 do
  begin
    T := T + A[J mod 8 + 1, R[J].Key];
    J := J + R[J].Key mod 3 + 1;
  end;
  WriteLn('indirect: ', S, ' ', T);

  { local arrays, nested routines reading the caller's variables }
  WriteLn('local: ', Sum3(2), ' ', Sum3(-1));
  WriteLn('nested: ', RowSum(3), ' ', RowSum(8));
end.
