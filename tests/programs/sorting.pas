program Sorting;
{ Sorting as programs do it: quicksort and insertion sort of integers,
  sorting records by two keys, sorting strings, binary search, and a
  pseudo-random generator of our own so the data is reproducible. }
const
  N = 200;
type
  Person = record
    name: String[12];
    age: Integer;
  end;
  IntArray = array[1..N] of Integer;
var
  data, copy2: IntArray;
  people: array[1..6] of Person;
  words: array[1..7] of String[10];
  seed, i, j, k, at: Integer;
  ok: Boolean;
  tmp: Person;
  w: String[10];

function NextRandom: Integer;
begin
  seed := (seed * 1103 + 12345) mod 65536;
  NextRandom := seed mod 1000;
end;

procedure QuickSort(var a: IntArray; lo, hi: Integer);
var
  i, j, pivot, t: Integer;
begin
  i := lo;
  j := hi;
  pivot := a[(lo + hi) div 2];
  repeat
    while a[i] < pivot do i := i + 1;
    while a[j] > pivot do j := j - 1;
    if i <= j then
    begin
      t := a[i]; a[i] := a[j]; a[j] := t;
      i := i + 1;
      j := j - 1;
    end;
  until i > j;
  if lo < j then QuickSort(a, lo, j);
  if i < hi then QuickSort(a, i, hi);
end;

procedure InsertionSort(var a: IntArray; n: Integer);
var
  i, j, v: Integer;
begin
  for i := 2 to n do
  begin
    v := a[i];
    j := i - 1;
    while (j >= 1) and (a[j] > v) do
    begin
      a[j + 1] := a[j];
      j := j - 1;
    end;
    a[j + 1] := v;
  end;
end;

function BinarySearch(const a: IntArray; n, key: Integer): Integer;
var
  lo, hi, mid: Integer;
begin
  lo := 1;
  hi := n;
  BinarySearch := 0;
  while lo <= hi do
  begin
    mid := (lo + hi) div 2;
    if a[mid] = key then
    begin
      BinarySearch := mid;
      exit;
    end
    else if a[mid] < key then
      lo := mid + 1
    else
      hi := mid - 1;
  end;
end;

procedure SetPerson(k: Integer; const n: String; a: Integer);
begin
  people[k].name := n;
  people[k].age := a;
end;

begin
  seed := 42;
  for i := 1 to N do
    data[i] := NextRandom;
  copy2 := data;
  QuickSort(data, 1, N);
  InsertionSort(copy2, N);
  ok := True;
  for i := 1 to N do
    if data[i] <> copy2[i] then ok := False;
  for i := 1 to N - 1 do
    if data[i] > data[i + 1] then ok := False;
  writeln('sorted and equal: ', ok);
  for i := 1 to 10 do write(data[i], ' ');
  writeln('... ', data[N]);
  at := BinarySearch(data, N, data[77]);
  writeln('found ', data[77], ': ', data[at] = data[77]);
  writeln('missing 1001: ', BinarySearch(data, N, 1001));

  SetPerson(1, 'Carol', 35);
  SetPerson(2, 'Alice', 30);
  SetPerson(3, 'Bob', 35);
  SetPerson(4, 'Dave', 25);
  SetPerson(5, 'Eve', 30);
  SetPerson(6, 'Aaron', 35);
  { by age, then by name }
  for i := 1 to 5 do
    for j := 6 downto i + 1 do
      if (people[j].age < people[j - 1].age) or
         ((people[j].age = people[j - 1].age) and (people[j].name < people[j - 1].name)) then
      begin
        tmp := people[j];
        people[j] := people[j - 1];
        people[j - 1] := tmp;
      end;
  for i := 1 to 6 do
    writeln(people[i].age:3, ' ', people[i].name);

  words[1] := 'pear';
  words[2] := 'apple';
  words[3] := 'fig';
  words[4] := 'banana';
  words[5] := 'apricot';
  words[6] := 'cherry';
  words[7] := 'app';
  for i := 2 to 7 do
  begin
    w := words[i];
    k := i - 1;
    while (k >= 1) and (words[k] > w) do
    begin
      words[k + 1] := words[k];
      k := k - 1;
    end;
    words[k + 1] := w;
  end;
  for i := 1 to 7 do write(words[i], ' ');
  writeln;
end.
