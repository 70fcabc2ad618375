program AlgSorts;
{ Quicksort, heapsort, mergesort with a temp array, shell sort, insertion sort
  on integers and strings, then binary search. }
const
  N = 200;
type
  TIntArr = array[1..N] of Integer;
  TStrArr = array[1..40] of string[12];
var
  Seed: LongInt;
  A, B, Tmp: TIntArr;
  S, S2: TStrArr;
  I, Swaps, Comparisons: Integer;

function NextRand(Limit: Integer): Integer;
begin
  { Park-Miller minimal standard with Schrage's method, no overflow }
  Seed := 16807 * (Seed mod 127773) - 2836 * (Seed div 127773);
  if Seed <= 0 then Seed := Seed + 2147483647;
  NextRand := Seed mod Limit;
end;

procedure Fill(var X: TIntArr);
var
  I: Integer;
begin
  for I := 1 to N do X[I] := NextRand(2001) - 1000;
end;

function IsSorted(const X: TIntArr; Count: Integer): Boolean;
var
  I: Integer;
begin
  IsSorted := True;
  for I := 2 to Count do
    if X[I - 1] > X[I] then
    begin
      IsSorted := False;
      Break;
    end;
end;

function Sum(const X: TIntArr): LongInt;
var
  I: Integer;
  T: LongInt;
begin
  T := 0;
  for I := 1 to N do T := T + X[I] * I;
  Sum := T;
end;

procedure Swap(var P, Q: Integer);
var
  T: Integer;
begin
  T := P; P := Q; Q := T;
  Inc(Swaps);
end;

procedure QuickSort(var X: TIntArr; Lo, Hi: Integer);
var
  I, J, Pivot: Integer;
begin
  I := Lo; J := Hi;
  Pivot := X[(Lo + Hi) div 2];
  repeat
    while X[I] < Pivot do Inc(I);
    while X[J] > Pivot do Dec(J);
    if I <= J then
    begin
      Swap(X[I], X[J]);
      Inc(I); Dec(J);
    end;
  until I > J;
  if Lo < J then QuickSort(X, Lo, J);
  if I < Hi then QuickSort(X, I, Hi);
end;

procedure SiftDown(var X: TIntArr; Start, Stop: Integer);
var
  Root, Child: Integer;
begin
  Root := Start;
  while Root * 2 <= Stop do
  begin
    Child := Root * 2;
    if (Child + 1 <= Stop) and (X[Child] < X[Child + 1]) then Child := Child + 1;
    Inc(Comparisons);
    if X[Root] < X[Child] then
    begin
      Swap(X[Root], X[Child]);
      Root := Child;
    end
    else
      Exit;
  end;
end;

procedure HeapSort(var X: TIntArr; Count: Integer);
var
  Start, Stop: Integer;
begin
  for Start := Count div 2 downto 1 do SiftDown(X, Start, Count);
  Stop := Count;
  while Stop > 1 do
  begin
    Swap(X[1], X[Stop]);
    Dec(Stop);
    SiftDown(X, 1, Stop);
  end;
end;

procedure MergeSort(var X: TIntArr; Lo, Hi: Integer);
var
  Mid, I, J, K: Integer;
begin
  if Lo >= Hi then Exit;
  Mid := (Lo + Hi) shr 1;
  MergeSort(X, Lo, Mid);
  MergeSort(X, Mid + 1, Hi);
  I := Lo; J := Mid + 1; K := Lo;
  while (I <= Mid) and (J <= Hi) do
  begin
    if X[I] <= X[J] then begin Tmp[K] := X[I]; Inc(I); end
    else begin Tmp[K] := X[J]; Inc(J); end;
    Inc(K);
  end;
  while I <= Mid do begin Tmp[K] := X[I]; Inc(I); Inc(K); end;
  while J <= Hi do begin Tmp[K] := X[J]; Inc(J); Inc(K); end;
  for K := Lo to Hi do X[K] := Tmp[K];
end;

procedure ShellSort(var X: TIntArr; Count: Integer);
var
  Gap, I, J, V: Integer;
begin
  Gap := 1;
  while Gap < Count div 3 do Gap := Gap * 3 + 1;
  while Gap >= 1 do
  begin
    for I := Gap + 1 to Count do
    begin
      V := X[I];
      J := I;
      while (J > Gap) and (X[J - Gap] > V) do
      begin
        X[J] := X[J - Gap];
        J := J - Gap;
      end;
      X[J] := V;
    end;
    Gap := Gap div 3;
  end;
end;

function BinarySearch(const X: TIntArr; Count, Key: Integer): Integer;
var
  Lo, Hi, Mid: Integer;
begin
  Lo := 1; Hi := Count;
  BinarySearch := -1;
  while Lo <= Hi do
  begin
    Mid := Lo + (Hi - Lo) div 2;
    if X[Mid] = Key then
    begin
      BinarySearch := Mid;
      { find the first occurrence }
      while (Mid > 1) and (X[Mid - 1] = Key) do Dec(Mid);
      BinarySearch := Mid;
      Exit;
    end
    else if X[Mid] < Key then Lo := Mid + 1
    else Hi := Mid - 1;
  end;
end;

procedure StrInsertionSort(var X: TStrArr; Count: Integer);
var
  I, J: Integer;
  V: string[12];
begin
  for I := 2 to Count do
  begin
    V := X[I];
    J := I - 1;
    while (J >= 1) and (X[J] > V) do
    begin
      X[J + 1] := X[J];
      Dec(J);
    end;
    X[J + 1] := V;
  end;
end;

procedure StrQuickSort(var X: TStrArr; Lo, Hi: Integer);
var
  I, J: Integer;
  Pivot, T: string[12];
begin
  I := Lo; J := Hi;
  Pivot := X[(Lo + Hi) div 2];
  repeat
    while X[I] < Pivot do I := I + 1;
    while Pivot < X[J] do J := J - 1;
    if I <= J then
    begin
      T := X[I]; X[I] := X[J]; X[J] := T;
      I := I + 1; J := J - 1;
    end;
  until I > J;
  if Lo < J then StrQuickSort(X, Lo, J);
  if I < Hi then StrQuickSort(X, I, Hi);
end;

function RandomWord: string;
var
  L, K: Integer;
  W: string;
begin
  L := 1 + NextRand(8);
  W := '';
  for K := 1 to L do
    W := W + Chr(Ord('a') + NextRand(6));
  if NextRand(4) = 0 then W[1] := UpCase(W[1]);
  RandomWord := W;
end;

procedure ShowHead(const Name: string; const X: TIntArr);
var
  I: Integer;
begin
  Write(Name:10, ' sorted=', IsSorted(X, N), ' sum=', Sum(X), ' head:');
  for I := 1 to 8 do Write(' ', X[I]);
  Write(' tail:');
  for I := N - 3 to N do Write(' ', X[I]);
  WriteLn;
end;

begin
  Seed := 12345;
  Fill(A);
  WriteLn('unsorted sum=', Sum(A), ' first=', A[1], ' last=', A[N]);
  B := A; Swaps := 0; QuickSort(B, 1, N); ShowHead('quick', B);
  WriteLn('  swaps ', Swaps);
  B := A; Swaps := 0; Comparisons := 0; HeapSort(B, N); ShowHead('heap', B);
  WriteLn('  swaps ', Swaps, ' comparisons ', Comparisons);
  B := A; MergeSort(B, 1, N); ShowHead('merge', B);
  B := A; ShellSort(B, N); ShowHead('shell', B);
  for I := 1 to 6 do
    WriteLn('search ', A[I * 30], ' -> ', BinarySearch(B, N, A[I * 30]));
  WriteLn('search 5000 -> ', BinarySearch(B, N, 5000));
  WriteLn('search -5000 -> ', BinarySearch(B, N, -5000));
  { already sorted and reverse sorted input }
  for I := 1 to N do A[I] := N - I;
  B := A; QuickSort(B, 1, N); ShowHead('rev quick', B);
  B := A; HeapSort(B, N); ShowHead('rev heap', B);
  for I := 1 to 40 do S[I] := RandomWord;
  S2 := S;
  StrInsertionSort(S, 40);
  StrQuickSort(S2, 1, 40);
  for I := 1 to 40 do
  begin
    Write(S[I]);
    if S[I] <> S2[I] then Write('!');
    if I mod 8 = 0 then WriteLn else Write(' ');
  end;
end.
