program Sort;
{ Sorts 500000 pseudo-random integers with quicksort and 10000 with insertion
  sort, then 500000 records of 24 bytes by key with quicksort, checks the order
  and prints checksums. }
const
  N = 500000;
  M = 10000;
type
  TData = array[1..N] of Integer;
  TItem = record
    Key: Integer;
    Name: string[15];
    Tag: Integer;
  end;
var
  Data: TData;
  Items: array[1..N] of TItem;
  Seed, I, Sum: Integer;
  Ordered: Boolean;

{ The generator relies on 32-bit wrap-around: no overflow checks here. }
{$IFOPT Q+} {$DEFINE CHECKED} {$ENDIF}
{$Q-}
function NextRandom: Integer;
begin
  Seed := (Seed * 1103515245 + 12345) and $7FFFFFFF;
  NextRandom := Seed shr 8;
end;
{$IFDEF CHECKED} {$Q+} {$ENDIF}

procedure QuickSort(L, R: Integer);
var
  I, J, Pivot, T: Integer;
begin
  I := L;
  J := R;
  Pivot := Data[(L + R) div 2];
  repeat
    while Data[I] < Pivot do Inc(I);
    while Data[J] > Pivot do Dec(J);
    if I <= J then
    begin
      T := Data[I];
      Data[I] := Data[J];
      Data[J] := T;
      Inc(I);
      Dec(J);
    end;
  until I > J;
  if L < J then QuickSort(L, J);
  if I < R then QuickSort(I, R);
end;

procedure InsertionSort(Count: Integer);
var
  I, J, V: Integer;
begin
  for I := 2 to Count do
  begin
    V := Data[I];
    J := I - 1;
    while (J >= 1) and (Data[J] > V) do
    begin
      Data[J + 1] := Data[J];
      Dec(J);
    end;
    Data[J + 1] := V;
  end;
end;

procedure QuickSortItems(L, R: Integer);
var
  I, J, Pivot: Integer;
  T: TItem;
begin
  I := L;
  J := R;
  Pivot := Items[(L + R) div 2].Key;
  repeat
    while Items[I].Key < Pivot do Inc(I);
    while Items[J].Key > Pivot do Dec(J);
    if I <= J then
    begin
      T := Items[I];
      Items[I] := Items[J];
      Items[J] := T;
      Inc(I);
      Dec(J);
    end;
  until I > J;
  if L < J then QuickSortItems(L, J);
  if I < R then QuickSortItems(I, R);
end;

function CheckOrder(Count: Integer): Boolean;
var
  I: Integer;
begin
  CheckOrder := True;
  for I := 2 to Count do
    if Data[I - 1] > Data[I] then CheckOrder := False;
end;

begin
  Seed := 12345;
  for I := 1 to N do Data[I] := NextRandom;
  QuickSort(1, N);
  Ordered := CheckOrder(N);
  Sum := 0;
  for I := 1 to N do Sum := (Sum + Data[I] mod 1000 * I) mod 1000000007;
  WriteLn('quicksort: ', Ordered, ' ', Sum);
  for I := 1 to M do Data[I] := NextRandom;
  InsertionSort(M);
  Ordered := CheckOrder(M);
  Sum := 0;
  for I := 1 to M do Sum := (Sum + Data[I] mod 1000 * I) mod 1000000007;
  WriteLn('insertion sort: ', Ordered, ' ', Sum);
  for I := 1 to N do
  begin
    Items[I].Key := NextRandom;
    Items[I].Name := Chr(Ord('a') + I mod 26) + Chr(Ord('a') + I mod 7);
    Items[I].Tag := I;
  end;
  QuickSortItems(1, N);
  Ordered := True;
  Sum := 0;
  for I := 1 to N do
  begin
    if (I > 1) and (Items[I - 1].Key > Items[I].Key) then Ordered := False;
    Sum := (Sum + Items[I].Tag mod 1000 * I + Ord(Items[I].Name[1])) mod 1000000007;
  end;
  WriteLn('record quicksort: ', Ordered, ' ', Sum);
end.
