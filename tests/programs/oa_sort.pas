program oa_sort;
{ Recursion over open arrays (merge sort, binary search, quicksort), open
  arrays in nested routines and methods, and arrays of arrays. }
const
  N = 12;
type
  TRow = array[0..2] of integer;
  TStack = object
    items: array[1..20] of integer;
    count: integer;
    procedure Init;
    procedure PushAll(const v: array of integer);
    function Total: integer;
    procedure CopyTo(var v: array of integer);
  end;
  TCompare = function(a, b: integer): boolean;

var
  data: array[1..N] of integer;
  work: array[1..N] of integer;
  grid: array[1..3] of TRow;
  st: TStack;
  small: array[5..7] of integer;
  i, seed: integer;

function Random31: integer;
begin
  seed := (seed * 1103 + 12345) mod 32749;
  Random31 := seed mod 1000;
end;

procedure Print(const title: string; const v: array of integer);
var i: integer;
begin
  write(title, ':');
  for i := 0 to High(v) do write(' ', v[i]);
  writeln;
end;

{ Top-down merge sort: sorts lo..hi of v using tmp. }
procedure MergeSort(var v, tmp: array of integer; lo, hi: integer);
var mid, i, j, k: integer;
begin
  if lo >= hi then exit;
  mid := (lo + hi) div 2;
  MergeSort(v, tmp, lo, mid);
  MergeSort(v, tmp, mid + 1, hi);
  i := lo; j := mid + 1; k := lo;
  while (i <= mid) and (j <= hi) do
  begin
    if v[i] <= v[j] then begin tmp[k] := v[i]; inc(i) end
    else begin tmp[k] := v[j]; inc(j) end;
    inc(k);
  end;
  while i <= mid do begin tmp[k] := v[i]; inc(i); inc(k) end;
  while j <= hi do begin tmp[k] := v[j]; inc(j); inc(k) end;
  for k := lo to hi do v[k] := tmp[k];
end;

function BinarySearch(const v: array of integer; key, lo, hi: integer): integer;
var mid: integer;
begin
  if lo > hi then
    BinarySearch := -1
  else
  begin
    mid := (lo + hi) div 2;
    if v[mid] = key then BinarySearch := mid
    else if v[mid] < key then BinarySearch := BinarySearch(v, key, mid + 1, hi)
    else BinarySearch := BinarySearch(v, key, lo, mid - 1);
  end;
end;

{ Quicksort with the partition in a nested routine that reaches the outer
  open array and its bound. }
procedure QuickSort(var v: array of integer; less: TCompare);
  procedure Swap(i, j: integer);
  var t: integer;
  begin
    t := v[i]; v[i] := v[j]; v[j] := t;
  end;
  procedure Sort(lo, hi: integer);
  var i, j, pivot: integer;
  begin
    if (lo < 0) or (hi > High(v)) then writeln('bad bounds');
    i := lo; j := hi;
    pivot := v[(lo + hi) div 2];
    repeat
      while less(v[i], pivot) do inc(i);
      while less(pivot, v[j]) do dec(j);
      if i <= j then
      begin
        Swap(i, j);
        inc(i); dec(j);
      end;
    until i > j;
    if lo < j then Sort(lo, j);
    if i < hi then Sort(i, hi);
  end;
begin
  if High(v) > 0 then Sort(0, High(v));
end;

function Greater(a, b: integer): boolean;
begin
  Greater := a > b;
end;

{ A nested routine with an open array parameter of its own. }
function CountAbove(const v: array of integer; limit: integer): integer;
  function Count(const w: array of integer): integer;
  var i, n: integer;
  begin
    n := 0;
    for i := 0 to High(w) do
      if w[i] > limit then inc(n);
    Count := n;
  end;
begin
  CountAbove := Count(v);
end;

function RowSums(const rows: array of TRow): integer;
var i, j, s: integer;
begin
  s := 0;
  for i := 0 to High(rows) do
    for j := 0 to 2 do s := s + rows[i][j] * (i + 1);
  RowSums := s;
end;

procedure TStack.Init;
begin
  count := 0;
end;

procedure TStack.PushAll(const v: array of integer);
var i: integer;
begin
  for i := 0 to High(v) do
  begin
    inc(count);
    items[count] := v[i];
  end;
end;

function TStack.Total: integer;
var i, s: integer;
begin
  s := 0;
  for i := 1 to count do s := s + items[i];
  Total := s;
end;

procedure TStack.CopyTo(var v: array of integer);
var i: integer;
begin
  for i := 0 to High(v) do
    if i < count then v[i] := items[count - i] else v[i] := 0;
end;

begin
  seed := 7;
  for i := 1 to N do data[i] := Random31;
  Print('data', data);
  MergeSort(data, work, 0, N - 1);
  Print('sorted', data);
  writeln('find ', data[5], ' at ', BinarySearch(data, data[5], 0, High(data)));
  writeln('find 1001 at ', BinarySearch(data, 1001, 0, N - 1));
  writeln('above 500: ', CountAbove(data, 500));
  QuickSort(data, Greater);
  Print('descending', data);
  for i := 1 to N do data[i] := (i * 7) mod 5;
  QuickSort(data, Greater);
  Print('few values', data);

  for i := 1 to 3 do
  begin
    grid[i][0] := i; grid[i][1] := i * 10; grid[i][2] := i * 100;
  end;
  writeln('row sums ', RowSums(grid));
  writeln('one row ', RowSums(grid[2]));

  st.Init;
  st.PushAll(data);
  small[5] := 1; small[6] := 2; small[7] := 3;
  st.PushAll(small);
  writeln('stack ', st.count, ' total ', st.Total);
  st.CopyTo(small);
  Print('small', small);
  with st do
  begin
    PushAll(small);
    writeln('with ', count, ' ', Total);
  end;
end.
