program AlgDP;
{ Dynamic programming and recursion: knapsack, longest common subsequence,
  edit distance, coin change, longest increasing subsequence, Pascal's
  triangle, memoised Fibonacci, big factorials in digit arrays, Hanoi,
  permutations and combinations with local arrays in recursive routines. }
const
  MaxW = 50;
type
  TDigits = array[1..200] of Byte;
var
  Weights, Values: array[1..8] of Integer;
  Best: array[0..MaxW] of Integer;
  Memo: array[0..90] of LongInt;
  Moves: LongInt;
  PermCount, CombCount: Integer;
  I, J: Integer;
  S: string;

function Max(A, B: Integer): Integer;
begin
  if A > B then Max := A else Max := B;
end;

function Min3(A, B, C: Integer): Integer;
begin
  if A < B then
  begin
    if A < C then Min3 := A else Min3 := C;
  end
  else if B < C then Min3 := B
  else Min3 := C;
end;

function Knapsack(N, Cap: Integer): Integer;
var
  I, W: Integer;
begin
  for W := 0 to Cap do Best[W] := 0;
  for I := 1 to N do
    for W := Cap downto Weights[I] do
      Best[W] := Max(Best[W], Best[W - Weights[I]] + Values[I]);
  Knapsack := Best[Cap];
end;

function LCS(const A, B: string; var Common: string): Integer;
var
  T: array[0..40, 0..40] of Byte;
  I, J: Integer;
begin
  for I := 0 to Length(A) do T[I, 0] := 0;
  for J := 0 to Length(B) do T[0, J] := 0;
  for I := 1 to Length(A) do
    for J := 1 to Length(B) do
      if A[I] = B[J] then T[I, J] := T[I - 1, J - 1] + 1
      else if T[I - 1, J] >= T[I, J - 1] then T[I, J] := T[I - 1, J]
      else T[I, J] := T[I, J - 1];
  Common := '';
  I := Length(A); J := Length(B);
  while (I > 0) and (J > 0) do
    if A[I] = B[J] then
    begin
      Common := A[I] + Common;
      Dec(I); Dec(J);
    end
    else if T[I - 1, J] >= T[I, J - 1] then Dec(I)
    else Dec(J);
  LCS := T[Length(A), Length(B)];
end;

function EditDistance(const A, B: string): Integer;
var
  Prev, Cur: array[0..40] of Integer;
  I, J, Cost: Integer;
begin
  for J := 0 to Length(B) do Prev[J] := J;
  for I := 1 to Length(A) do
  begin
    Cur[0] := I;
    for J := 1 to Length(B) do
    begin
      if A[I] = B[J] then Cost := 0 else Cost := 1;
      Cur[J] := Min3(Prev[J] + 1, Cur[J - 1] + 1, Prev[J - 1] + Cost);
    end;
    Prev := Cur;
  end;
  EditDistance := Prev[Length(B)];
end;

function CoinWays(Amount: Integer): LongInt;
const
  Coins: array[1..6] of Integer = (1, 2, 5, 10, 20, 50);
var
  Ways: array[0..300] of LongInt;
  C, A: Integer;
begin
  for A := 0 to Amount do Ways[A] := 0;
  Ways[0] := 1;
  for C := 1 to 6 do
    for A := Coins[C] to Amount do
      Ways[A] := Ways[A] + Ways[A - Coins[C]];
  CoinWays := Ways[Amount];
end;


function LongestIncreasing(N: Integer; Seed: LongInt): Integer;
var
  A, L: array[1..60] of Integer;
  I, J, Res: Integer;
begin
  for I := 1 to N do
  begin
    Seed := (Seed * 75 + 74) mod 65537;
    A[I] := Seed mod 100;
  end;
  Res := 0;
  for I := 1 to N do
  begin
    L[I] := 1;
    for J := 1 to I - 1 do
      if (A[J] < A[I]) and (L[J] + 1 > L[I]) then L[I] := L[J] + 1;
    if L[I] > Res then Res := L[I];
  end;
  LongestIncreasing := Res;
end;

function Fib(N: Integer): LongInt;
begin
  if N <= 1 then Fib := N
  else
  begin
    if Memo[N] = 0 then Memo[N] := Fib(N - 1) + Fib(N - 2);
    Fib := Memo[N];
  end;
end;

procedure Factorial(N: Integer; var D: TDigits; var Len: Integer);
var
  I, K, Carry, V: Integer;
begin
  D[1] := 1; Len := 1;
  for I := 2 to N do
  begin
    Carry := 0;
    for K := 1 to Len do
    begin
      V := D[K] * I + Carry;
      D[K] := V mod 10;
      Carry := V div 10;
    end;
    while Carry > 0 do
    begin
      Inc(Len);
      D[Len] := Carry mod 10;
      Carry := Carry div 10;
    end;
  end;
end;

function DigitsToStr(const D: TDigits; Len: Integer): string;
var
  K: Integer;
  T: string;
begin
  T := '';
  for K := Len downto 1 do T := T + Chr(Ord('0') + D[K]);
  DigitsToStr := T;
end;

procedure Hanoi(N: Integer; From, Via, Onto: Char; Show: Boolean);
begin
  if N = 0 then Exit;
  Hanoi(N - 1, From, Onto, Via, Show);
  Inc(Moves);
  if Show then Write(From, '>', Onto, ' ');
  Hanoi(N - 1, Via, From, Onto, Show);
end;

procedure Permute(const Prefix: string; Rest: string; Print: Boolean);
var
  I: Integer;
  Used: array[Char] of Boolean;
  Tail: string;
begin
  if Rest = '' then
  begin
    Inc(PermCount);
    if Print then Write(Prefix, ' ');
    Exit;
  end;
  for I := 0 to 255 do Used[Chr(I)] := False;
  for I := 1 to Length(Rest) do
    if not Used[Rest[I]] then
    begin
      Used[Rest[I]] := True;
      Tail := Rest;
      Delete(Tail, I, 1);
      Permute(Prefix + Rest[I], Tail, Print);
    end;
end;


procedure Choose(N, K, Start, Depth: Integer; Acc: LongInt);
var
  Pick: array[1..10] of Integer;
  I: Integer;
begin
  if Depth > K then
  begin
    Inc(CombCount);
    if CombCount <= 5 then Write(Acc, ' ');
    Exit;
  end;
  for I := Start to N do
  begin
    Pick[Depth] := I;
    Choose(N, K, I + 1, Depth + 1, Acc * 10 + Pick[Depth]);
  end;
end;

var
  Row: array[0..30] of LongInt;
  D: TDigits;
  Len: Integer;
  Common: string;
begin
  Weights[1] := 10; Values[1] := 60;
  Weights[2] := 20; Values[2] := 100;
  Weights[3] := 30; Values[3] := 120;
  Weights[4] := 5;  Values[4] := 30;
  Weights[5] := 15; Values[5] := 70;
  Weights[6] := 25; Values[6] := 90;
  Weights[7] := 8;  Values[7] := 45;
  Weights[8] := 12; Values[8] := 50;
  for I := 1 to 5 do
    Write('knap(', I * 10, ')=', Knapsack(8, I * 10), ' ');
  WriteLn;
  WriteLn('lcs = ', LCS('AGGTABQXYZ', 'GXTXAYBQZ', Common), ' ', Common);
  WriteLn('lcs = ', LCS('dynamic programming', 'algorithmic problems', Common), ' "', Common, '"');
  WriteLn('edit kitten/sitting = ', EditDistance('kitten', 'sitting'),
    ' saturday/sunday = ', EditDistance('saturday', 'sunday'),
    ' empty/abc = ', EditDistance('', 'abc'));
  WriteLn('coin ways 100 = ', CoinWays(100), ' 250 = ', CoinWays(250), ' 7 = ', CoinWays(7));
  WriteLn('lis = ', LongestIncreasing(60, 1), ' ', LongestIncreasing(30, 12345), ' ', LongestIncreasing(10, 99));
  for I := 0 to 30 do Row[I] := 0;
  Row[0] := 1;
  for I := 1 to 30 do
  begin
    for J := I downto 1 do Row[J] := Row[J] + Row[J - 1];
    if (I <= 8) or (I = 30) then
    begin
      Write('row ', I:2, ':');
      for J := 0 to I do
        if (I <= 8) or (J mod 5 = 0) then Write(' ', Row[J]);
      WriteLn;
    end;
  end;
  for I := 0 to 90 do Memo[I] := 0;
  WriteLn('fib 10 = ', Fib(10), ' fib 46 = ', Fib(46), ' fib 30 = ', Fib(30));
  Factorial(25, D, Len);
  WriteLn('25! = ', DigitsToStr(D, Len));
  Factorial(50, D, Len);
  S := DigitsToStr(D, Len);
  WriteLn('50! has ', Len, ' digits: ', S);
  Factorial(100, D, Len);
  J := 0;
  for I := 1 to Len do J := J + D[I];
  WriteLn('100! has ', Len, ' digits, digit sum ', J);
  Moves := 0;
  Hanoi(4, 'A', 'B', 'C', True);
  WriteLn;
  WriteLn('hanoi 4: ', Moves, ' moves');
  Moves := 0;
  Hanoi(16, 'A', 'B', 'C', False);
  WriteLn('hanoi 16: ', Moves, ' moves');
  PermCount := 0;
  Permute('', 'abcd', True);
  WriteLn;
  WriteLn('perms of abcd: ', PermCount);
  PermCount := 0;
  Permute('', 'aabbc', False);
  WriteLn('distinct perms of aabbc: ', PermCount);
  CombCount := 0;
  Choose(9, 4, 1, 1, 0);
  WriteLn('... C(9,4) = ', CombCount);
end.
