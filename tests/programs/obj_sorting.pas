program ObjSorting;
{ Uses the sorting library unit with callbacks: ascending, descending
  and by-digit-sum orders, a table of named comparisons, index sorts of
  parallel arrays of names and ages, and a visitor that sums. }
uses Obj_SortLib;

type
  TOrder = record
    title: String[12];
    cmp: TCompare;
  end;

var
  data, work: TIntArray;
  n, i, seed: Integer;
  names: array[1..8] of String[10];
  ages: array[1..8] of Integer;
  orders: array[1..3] of TOrder;
  sum: LongInt;
  cmpVar: TCompare;

function Ascending(a, b: Integer): Integer;
begin
  Ascending := a - b;
end;

function Descending(a, b: Integer): Integer;
begin
  Descending := b - a;
end;

function DigitSum(x: Integer): Integer;
var
  s: Integer;
begin
  s := 0;
  x := Abs(x);
  while x > 0 do
  begin
    s := s + x mod 10;
    x := x div 10;
  end;
  DigitSum := s;
end;

function ByDigits(a, b: Integer): Integer;
var
  d: Integer;
begin
  d := DigitSum(a) - DigitSum(b);
  if d = 0 then d := a - b;
  ByDigits := d;
end;

function NameLess(i, j: Integer): Boolean;
begin
  NameLess := names[i] < names[j];
end;

function AgeLess(i, j: Integer): Boolean;
begin
  AgeLess := (ages[i] < ages[j]) or ((ages[i] = ages[j]) and (names[i] < names[j]));
end;

procedure SwapPeople(i, j: Integer);
var
  s: String[10];
  t: Integer;
begin
  s := names[i]; names[i] := names[j]; names[j] := s;
  t := ages[i]; ages[i] := ages[j]; ages[j] := t;
end;

procedure PrintItem(i: Integer; v: Integer);
begin
  write(v: 5);
  if i mod 10 = 0 then writeln;
end;

procedure AddItem(i: Integer; v: Integer);
begin
  sum := sum + LongInt(v) * i;
end;

procedure ShowPeople(const title: String);
var
  i: Integer;
begin
  write(title, ':');
  for i := 1 to 8 do write(' ', names[i], '(', ages[i], ')');
  writeln;
end;

function NextRandom: Integer;
begin
  seed := (seed * 1103 + 12345) mod 32749;
  NextRandom := seed mod 1000 - 300;
end;

begin
  seed := 7;
  n := 25;
  for i := 1 to n do data[i] := NextRandom;
  writeln('data:');
  ForEach(data, n, PrintItem);
  writeln;

  orders[1].title := 'ascending';
  orders[1].cmp := Ascending;
  orders[2].title := 'descending';
  orders[2].cmp := Descending;
  orders[3].title := 'digit sum';
  orders[3].cmp := ByDigits;

  for i := 1 to 3 do
  begin
    work := data;
    ResetCounters;
    InsertionSort(work, n, orders[i].cmp);
    writeln('insertion, ', orders[i].title, ': sorted=', IsSorted(work, n, orders[i].cmp),
      ' comparisons=', Comparisons, ' moves=', Swaps);
    ForEach(work, n, PrintItem);
    writeln;
    work := data;
    ResetCounters;
    QuickSort(work, n, orders[i].cmp);
    writeln('quick, ', orders[i].title, ': sorted=', IsSorted(work, n, orders[i].cmp),
      ' swaps=', Swaps);
  end;

  cmpVar := Descending;
  writeln('descending data sorted ascending? ', IsSorted(data, n, cmpVar));
  work := data;
  QuickSort(work, n, cmpVar);
  writeln('first/last after descending sort: ', work[1], ' ', work[n]);

  names[1] := 'Olga'; ages[1] := 34;
  names[2] := 'Ben'; ages[2] := 27;
  names[3] := 'Zoe'; ages[3] := 19;
  names[4] := 'Anna'; ages[4] := 27;
  names[5] := 'Karl'; ages[5] := 45;
  names[6] := 'Ivy'; ages[6] := 19;
  names[7] := 'Dan'; ages[7] := 61;
  names[8] := 'Mia'; ages[8] := 34;
  ResetCounters;
  IndexSort(8, NameLess, SwapPeople);
  ShowPeople('by name');
  writeln('comparisons ', Comparisons, ', swaps ', Swaps);
  IndexSort(8, AgeLess, SwapPeople);
  ShowPeople('by age');

  sum := 0;
  ForEach(data, n, AddItem);
  writeln('weighted sum ', sum);
end.
