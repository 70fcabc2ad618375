program SortCmp;
{$F+}
{ Sorting with compare functions passed as procedural parameters: one
  quicksort and one insertion sort over an array of records, with several
  orders chosen at run time from a table of functions, and a stability
  check. }

type
  TPerson = record
    Name: string[10];
    Age: Integer;
    City: string[8];
  end;
  TCompare = function(const a, b: TPerson): Integer;
  TSorter = procedure(n: Integer; cmp: TCompare);

const
  N = 10;
  Data: array[1..N] of TPerson = (
    (Name: 'Miller'; Age: 34; City: 'Berlin'),
    (Name: 'Adams'; Age: 28; City: 'Paris'),
    (Name: 'Young'; Age: 34; City: 'Rome'),
    (Name: 'Baker'; Age: 51; City: 'Berlin'),
    (Name: 'Clark'; Age: 28; City: 'Oslo'),
    (Name: 'Evans'; Age: 19; City: 'Paris'),
    (Name: 'Davis'; Age: 42; City: 'Rome'),
    (Name: 'Frank'; Age: 34; City: 'Oslo'),
    (Name: 'Green'; Age: 19; City: 'Berlin'),
    (Name: 'Hill'; Age: 60; City: 'Paris'));

var
  A: array[1..N] of TPerson;
  Compares: LongInt;

function Sign(x: Integer): Integer;
begin
  if x < 0 then Sign := -1 else if x > 0 then Sign := 1 else Sign := 0;
end;

function StrCmp(const a, b: string): Integer;
begin
  if a < b then StrCmp := -1 else if a > b then StrCmp := 1 else StrCmp := 0;
end;

function ByName(const a, b: TPerson): Integer;
begin
  Inc(Compares);
  ByName := StrCmp(a.Name, b.Name);
end;

function ByAge(const a, b: TPerson): Integer;
begin
  Inc(Compares);
  ByAge := Sign(a.Age - b.Age);
end;

function ByAgeDesc(const a, b: TPerson): Integer;
begin
  ByAgeDesc := -ByAge(a, b);
end;

function ByCityThenAge(const a, b: TPerson): Integer;
var
  c: Integer;
begin
  Inc(Compares);
  c := StrCmp(a.City, b.City);
  if c = 0 then c := Sign(a.Age - b.Age);
  ByCityThenAge := c;
end;

procedure Swap(var x, y: TPerson);
var
  t: TPerson;
begin
  t := x;
  x := y;
  y := t;
end;

procedure QuickSort(n: Integer; cmp: TCompare);

  procedure Sort(l, r: Integer);
  var
    i, j: Integer;
    pivot: TPerson;
  begin
    i := l;
    j := r;
    pivot := A[(l + r) div 2];
    repeat
      while cmp(A[i], pivot) < 0 do Inc(i);
      while cmp(pivot, A[j]) < 0 do Dec(j);
      if i <= j then
      begin
        Swap(A[i], A[j]);
        Inc(i);
        Dec(j);
      end;
    until i > j;
    if l < j then Sort(l, j);
    if i < r then Sort(i, r);
  end;

begin
  if n > 1 then Sort(1, n);
end;

procedure InsertionSort(n: Integer; cmp: TCompare);
var
  i, j: Integer;
  t: TPerson;
begin
  for i := 2 to n do
  begin
    t := A[i];
    j := i - 1;
    while (j > 0) and (cmp(A[j], t) > 0) do
    begin
      A[j + 1] := A[j];
      Dec(j);
    end;
    A[j + 1] := t;
  end;
end;

procedure Show(const title: string);
var
  i: Integer;
begin
  Writeln(title);
  for i := 1 to N do
    with A[i] do
      Writeln('  ', Name, '':10 - Length(Name), Age:3, '  ', City);
end;

function IsSorted(cmp: TCompare): Boolean;
var
  i: Integer;
begin
  IsSorted := True;
  for i := 2 to N do
    if cmp(A[i - 1], A[i]) > 0 then
    begin
      IsSorted := False;
      Exit;
    end;
end;

const
  NOrders = 4;
  Orders: array[1..NOrders] of TCompare = (ByName, ByAge, ByAgeDesc, ByCityThenAge);
  OrderNames: array[1..NOrders] of string[14] = ('name', 'age', 'age desc', 'city, age');
  Sorters: array[Boolean] of TSorter = (InsertionSort, QuickSort);

var
  k: Integer;
  quick: Boolean;
  sorter: TSorter;
  cmp: TCompare;

begin
  for quick := False to True do
    for k := 1 to NOrders do
    begin
      A := Data;
      Compares := 0;
      sorter := Sorters[quick];
      sorter(N, Orders[k]);
      if quick then
        Write('quick')
      else
        Write('insertion');
      Writeln(' by ', OrderNames[k], ': sorted ', IsSorted(Orders[k]), ', ', Compares > 0);
    end;
  A := Data;
  InsertionSort(N, ByName);
  InsertionSort(N, ByAge);   { stable: equal ages stay in name order }
  Show('stable by age, then name:');
  cmp := ByCityThenAge;
  QuickSort(N, cmp);
  Show('by city and age:');
  if @cmp = @ByCityThenAge then Writeln('cmp is ByCityThenAge');
  cmp := ByAgeDesc;
  QuickSort(N, cmp);
  Writeln('oldest ', A[1].Name, ', youngest ', A[N].Name, ' ', cmp(A[1], A[N]));
end.
