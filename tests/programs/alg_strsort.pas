program AlgStrSort;
{ Sorting strings and records with string keys: mergesort with a temporary
  array, heapsort of records, shell sort with a case-insensitive compare,
  counting sort of characters, binary search and duplicate removal. }
const
  N = 30;
type
  TName = string[16];
  TNames = array[1..N] of TName;
  TPerson = record
    Name: TName;
    Age: Byte;
    Score: Integer;
  end;
  TPeople = array[1..N] of TPerson;
var
  Names, Work, Temp: TNames;
  People: TPeople;
  Seed: LongInt;
  I, Count: Integer;
  Text: string;

function Rnd(Limit: Integer): Integer;
begin
  Seed := (Seed * 69069 + 1) and $7FFFFFFF;
  Rnd := (Seed shr 12) mod Limit;
end;

function MakeName: TName;
const
  Syllables: array[0..9] of string[3] = ('ka', 'ri', 'to', 'mo', 'na', 'se', 'lu', 'vi', 'an', 'bel');
var
  S: TName;
  K, Parts: Integer;
begin
  S := '';
  Parts := 1 + Rnd(3);
  for K := 1 to Parts do S := S + Syllables[Rnd(10)];
  if Rnd(3) = 0 then S[1] := UpCase(S[1]);
  MakeName := S;
end;

procedure MergeSort(var A: TNames; Lo, Hi: Integer);
var
  Mid, I, J, K: Integer;
begin
  if Lo >= Hi then Exit;
  Mid := (Lo + Hi) div 2;
  MergeSort(A, Lo, Mid);
  MergeSort(A, Mid + 1, Hi);
  I := Lo; J := Mid + 1; K := Lo;
  while (I <= Mid) or (J <= Hi) do
  begin
    if (J > Hi) or ((I <= Mid) and (A[I] <= A[J])) then
    begin
      Temp[K] := A[I];
      Inc(I);
    end
    else
    begin
      Temp[K] := A[J];
      Inc(J);
    end;
    Inc(K);
  end;
  for K := Lo to Hi do A[K] := Temp[K];
end;

function Lower(const S: TName): TName;
var
  T: TName;
  I: Integer;
begin
  T := S;
  for I := 1 to Length(T) do
    if T[I] in ['A'..'Z'] then T[I] := Chr(Ord(T[I]) + 32);
  Lower := T;
end;

function CompareNoCase(const A, B: TName): Integer;
var
  LA, LB: TName;
begin
  LA := Lower(A); LB := Lower(B);
  if LA < LB then CompareNoCase := -1
  else if LA > LB then CompareNoCase := 1
  else if A < B then CompareNoCase := -1
  else if A > B then CompareNoCase := 1
  else CompareNoCase := 0;
end;

procedure ShellSortNoCase(var A: TNames; Count: Integer);
var
  Gap, I, J: Integer;
  V: TName;
begin
  Gap := Count div 2;
  while Gap > 0 do
  begin
    for I := Gap + 1 to Count do
    begin
      V := A[I];
      J := I;
      while (J > Gap) and (CompareNoCase(A[J - Gap], V) > 0) do
      begin
        A[J] := A[J - Gap];
        J := J - Gap;
      end;
      A[J] := V;
    end;
    Gap := Gap div 2;
  end;
end;

function Before(const P, Q: TPerson): Boolean;
begin
  if P.Score <> Q.Score then Before := P.Score > Q.Score
  else if P.Age <> Q.Age then Before := P.Age < Q.Age
  else Before := P.Name < Q.Name;
end;

procedure HeapSort(var A: TPeople; Count: Integer);
  procedure Sift(Root, Last: Integer);
  var
    Child: Integer;
    T: TPerson;
  begin
    T := A[Root];
    Child := Root * 2;
    while Child <= Last do
    begin
      if (Child < Last) and Before(A[Child], A[Child + 1]) then Inc(Child);
      if Before(T, A[Child]) then
      begin
        A[Root] := A[Child];
        Root := Child;
        Child := Root * 2;
      end
      else
        Child := Last + 1;
    end;
    A[Root] := T;
  end;
var
  I: Integer;
  T: TPerson;
begin
  for I := Count div 2 downto 1 do Sift(I, Count);
  for I := Count downto 2 do
  begin
    T := A[1]; A[1] := A[I]; A[I] := T;
    Sift(1, I - 1);
  end;
end;

function Search(const A: TNames; Count: Integer; const Key: TName): Integer;
var
  Lo, Hi, Mid: Integer;
begin
  Lo := 1; Hi := Count;
  while Lo < Hi do
  begin
    Mid := (Lo + Hi) div 2;
    if A[Mid] < Key then Lo := Mid + 1 else Hi := Mid;
  end;
  if (Lo <= Count) and (A[Lo] = Key) then Search := Lo else Search := -Lo;
end;

procedure CountingSort(var S: string);
var
  Freq: array[Char] of Integer;
  C: Char;
  K: Integer;
begin
  for C := #0 to #255 do Freq[C] := 0;
  for K := 1 to Length(S) do Inc(Freq[S[K]]);
  K := 0;
  for C := #0 to #255 do
    while Freq[C] > 0 do
    begin
      Inc(K);
      S[K] := C;
      Dec(Freq[C]);
    end;
end;

begin
  Seed := 31337;
  for I := 1 to N do Names[I] := MakeName;
  Work := Names;
  MergeSort(Work, 1, N);
  Write('merge:');
  for I := 1 to N do Write(' ', Work[I]);
  WriteLn;
  Count := 1;
  for I := 2 to N do
    if Work[I] <> Work[Count] then
    begin
      Inc(Count);
      Work[Count] := Work[I];
    end;
  WriteLn('distinct: ', Count);
  WriteLn('search ', Names[5], ' -> ', Search(Work, Count, Names[5]),
    ', zzz -> ', Search(Work, Count, 'zzz'), ', a -> ', Search(Work, Count, 'a'));
  Work := Names;
  ShellSortNoCase(Work, N);
  Write('no case:');
  for I := 1 to N do Write(' ', Work[I]);
  WriteLn;
  for I := 1 to N do
    with People[I] do
    begin
      Name := Names[I];
      Age := 18 + Rnd(50);
      Score := Rnd(5) * 10;
    end;
  HeapSort(People, N);
  for I := 1 to 10 do
    Write(People[I].Name, '/', People[I].Age, '/', People[I].Score, ' ');
  WriteLn;
  Count := 0;
  for I := 2 to N do
    if Before(People[I], People[I - 1]) then Inc(Count);
  WriteLn('out of order: ', Count);
  Text := 'the quick brown fox jumps over the lazy dog';
  CountingSort(Text);
  WriteLn('[', Text, ']');
end.
