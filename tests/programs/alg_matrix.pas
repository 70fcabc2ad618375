program AlgMatrix;
{ Integer matrices with unusual index ranges: multiplication, transpose,
  rotation, spiral order, magic squares, Bareiss determinant, matrix power
  for Fibonacci numbers, and arrays indexed by characters, enumerations,
  booleans and negative ranges. }
const
  N = 5;
type
  TMat = array[-2..2, 3..7] of LongInt;
  TSmall = array[1..2, 1..2] of LongInt;
  TSuit = (Clubs, Diamonds, Hearts, Spades);
  TRowW = array[0..6] of Word;
var
  A, B, C: TMat;
  Magic: array[1..7, 1..7] of Integer;
  Letters: array['a'..'z'] of Integer;
  SuitCount: array[TSuit] of Byte;
  Truth: array[Boolean, Boolean] of Char;
  Offsets: array[-5..5] of ShortInt;
  Words: array[0..6, 0..6] of Word;
  I, J, K, R: Integer;
  S: TSuit;
  P, Q: Boolean;
  Ch: Char;
  Text: string;

procedure Fill(var M: TMat; Base: Integer);
var
  I, J: Integer;
begin
  for I := -2 to 2 do
    for J := 3 to 7 do
      M[I, J] := ((I + 3) * Base * J + J * J * J + I * I * 7) mod 11 - 5;
end;

procedure Multiply(const X, Y: TMat; var Z: TMat);
var
  I, J, K: Integer;
  Sum: LongInt;
begin
  for I := -2 to 2 do
    for J := 3 to 7 do
    begin
      Sum := 0;
      for K := 0 to N - 1 do
        Sum := Sum + X[I, K + 3] * Y[K - 2, J];
      Z[I, J] := Sum;
    end;
end;

procedure Show(const M: TMat);
var
  I, J: Integer;
begin
  for I := -2 to 2 do
  begin
    for J := 3 to 7 do Write(M[I, J]:7);
    WriteLn;
  end;
end;

procedure Transpose(var M: TMat);
var
  I, J: Integer;
  T: LongInt;
begin
  for I := 0 to N - 1 do
    for J := I + 1 to N - 1 do
    begin
      T := M[I - 2, J + 3];
      M[I - 2, J + 3] := M[J - 2, I + 3];
      M[J - 2, I + 3] := T;
    end;
end;

procedure Rotate(var M: TMat);
var
  T: TMat;
  I, J: Integer;
begin
  for I := 0 to N - 1 do
    for J := 0 to N - 1 do
      T[J - 2, N - 1 - I + 3] := M[I - 2, J + 3];
  M := T;
end;

procedure Spiral(const M: TMat);
var
  Top, Bottom, Left, Right, I: Integer;
begin
  Top := -2; Bottom := 2; Left := 3; Right := 7;
  while (Top <= Bottom) and (Left <= Right) do
  begin
    for I := Left to Right do Write(M[Top, I], ' ');
    Inc(Top);
    for I := Top to Bottom do Write(M[I, Right], ' ');
    Dec(Right);
    if Top <= Bottom then
    begin
      for I := Right downto Left do Write(M[Bottom, I], ' ');
      Dec(Bottom);
    end;
    if Left <= Right then
    begin
      for I := Bottom downto Top do Write(M[I, Left], ' ');
      Inc(Left);
    end;
  end;
  WriteLn;
end;

function Bareiss(M: TMat): LongInt;
var
  I, J, K: Integer;
  Prev: LongInt;
  T: LongInt;
  Sign: Integer;
begin
  Prev := 1; Sign := 1;
  for K := 0 to N - 2 do
  begin
    if M[K - 2, K + 3] = 0 then
    begin
      I := K + 1;
      while (I < N) and (M[I - 2, K + 3] = 0) do Inc(I);
      if I = N then
      begin
        Bareiss := 0;
        Exit;
      end;
      for J := 0 to N - 1 do
      begin
        T := M[K - 2, J + 3]; M[K - 2, J + 3] := M[I - 2, J + 3]; M[I - 2, J + 3] := T;
      end;
      Sign := -Sign;
    end;
    for I := K + 1 to N - 1 do
      for J := K + 1 to N - 1 do
        M[I - 2, J + 3] := (M[I - 2, J + 3] * M[K - 2, K + 3] - M[I - 2, K + 3] * M[K - 2, J + 3]) div Prev;
    Prev := M[K - 2, K + 3];
  end;
  Bareiss := Sign * M[N - 3, N + 2];
end;

procedure MagicSquare(Size: Integer);
var
  I, J, K, NI, NJ, Sum: Integer;
  Ok: Boolean;
begin
  for I := 1 to Size do
    for J := 1 to Size do Magic[I, J] := 0;
  I := 1; J := (Size + 1) div 2;
  for K := 1 to Size * Size do
  begin
    Magic[I, J] := K;
    NI := (I - 2 + Size) mod Size + 1;
    NJ := J mod Size + 1;
    if Magic[NI, NJ] <> 0 then
    begin
      NI := I mod Size + 1;
      NJ := J;
    end;
    I := NI; J := NJ;
  end;
  Ok := True;
  for I := 1 to Size do
  begin
    Sum := 0;
    for J := 1 to Size do Sum := Sum + Magic[I, J];
    if Sum <> Size * (Size * Size + 1) div 2 then Ok := False;
    Sum := 0;
    for J := 1 to Size do Sum := Sum + Magic[J, I];
    if Sum <> Size * (Size * Size + 1) div 2 then Ok := False;
  end;
  WriteLn('magic ', Size, ' ok=', Ok, ' corners ', Magic[1, 1], ' ', Magic[1, Size], ' ',
    Magic[Size, 1], ' ', Magic[Size, Size], ' centre ', Magic[(Size + 1) div 2, (Size + 1) div 2]);
end;

procedure MatMul2(const X, Y: TSmall; var Z: TSmall);
var
  T: TSmall;
  I, J: Integer;
begin
  for I := 1 to 2 do
    for J := 1 to 2 do
      T[I, J] := X[I, 1] * Y[1, J] + X[I, 2] * Y[2, J];
  Z := T;
end;

function FibMat(E: Integer): LongInt;
var
  Res, Base: TSmall;
begin
  Res[1, 1] := 1; Res[1, 2] := 0; Res[2, 1] := 0; Res[2, 2] := 1;
  Base[1, 1] := 1; Base[1, 2] := 1; Base[2, 1] := 1; Base[2, 2] := 0;
  while E > 0 do
  begin
    if Odd(E) then MatMul2(Res, Base, Res);
    E := E div 2;
    if E > 0 then MatMul2(Base, Base, Base);
  end;
  FibMat := Res[1, 2];
end;

procedure SumRow(var Row: TRowW; Add: Word);
var
  I: Integer;
begin
  for I := 0 to 6 do Row[I] := Row[I] + Add * I;
end;

begin
  Fill(A, 3);
  Fill(B, -2);
  Multiply(A, B, C);
  WriteLn('A:'); Show(A);
  WriteLn('A*B:'); Show(C);
  Transpose(C);
  WriteLn('transposed:'); Show(C);
  Rotate(A);
  WriteLn('A rotated:'); Show(A);
  Write('spiral: '); Spiral(A);
  WriteLn('det A = ', Bareiss(A), ' det B = ', Bareiss(B));
  for I := -2 to 2 do
    for J := 3 to 7 do
      if I + 2 = J - 3 then B[I, J] := 2 else if Abs((I + 2) - (J - 3)) = 1 then B[I, J] := -1 else B[I, J] := 0;
  WriteLn('det tridiagonal = ', Bareiss(B));
  MagicSquare(3); MagicSquare(5); MagicSquare(7);
  for I := 1 to 10 do Write(FibMat(I), ' ');
  WriteLn(FibMat(40), ' ', FibMat(45));
  for Ch := 'a' to 'z' do Letters[Ch] := 0;
  Text := 'the quick brown fox jumps over the lazy dog and keeps running';
  for I := 1 to Length(Text) do
    if Text[I] in ['a'..'z'] then Inc(Letters[Text[I]]);
  for Ch := 'a' to 'z' do
    if Letters[Ch] > 2 then Write(Ch, Letters[Ch], ' ');
  WriteLn;
  for S := Clubs to Spades do SuitCount[S] := 0;
  for I := 1 to 52 do Inc(SuitCount[TSuit((I * 7) mod 4)]);
  for K := 1 to 10 do Inc(SuitCount[TSuit(K mod 3)], K);
  for S := Clubs to Spades do Write(Ord(S), ':', SuitCount[S], ' ');
  WriteLn;
  for P := False to True do
    for Q := False to True do
      if P and Q then Truth[P, Q] := 'T' else if P or Q then Truth[P, Q] := 'h' else Truth[P, Q] := 'F';
  WriteLn(Truth[False, False], Truth[False, True], Truth[True, False], Truth[True, True]);
  for I := -5 to 5 do Offsets[I] := I * 25;
  R := 0;
  for I := -5 to 5 do R := R + Offsets[I] * Offsets[-I];
  WriteLn('offsets ', Offsets[-5], ' ', Offsets[5], ' ', R);
  for I := 0 to 6 do
    for J := 0 to 6 do Words[I, J] := I * 10000 + J;
  for I := 0 to 6 do SumRow(Words[I], I * 100);
  Words[3] := Words[6];
  R := 0;
  for I := 0 to 6 do R := R + Words[I, I] + Words[I, 6 - I];
  WriteLn('words ', Words[6, 6], ' ', Words[3, 2], ' ', Words[0, 6], ' ', R);
end.
