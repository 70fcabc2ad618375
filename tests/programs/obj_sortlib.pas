unit Obj_SortLib;
{ A small sorting library: sorts of integer arrays by a caller's
  comparison, a generic sort over indices with compare and swap
  callbacks, and counters of the work done. }
interface

const
  MaxItems = 64;

type
  TIntArray = array[1..MaxItems] of Integer;
  TCompare = function(a, b: Integer): Integer;
  TIndexCompare = function(i, j: Integer): Boolean;
  TIndexSwap = procedure(i, j: Integer);
  TVisit = procedure(i: Integer; v: Integer);

var
  Comparisons, Swaps: LongInt;

procedure ResetCounters;
procedure InsertionSort(var a: TIntArray; n: Integer; cmp: TCompare);
procedure QuickSort(var a: TIntArray; n: Integer; cmp: TCompare);
procedure IndexSort(n: Integer; less: TIndexCompare; swap: TIndexSwap);
procedure ForEach(const a: TIntArray; n: Integer; visit: TVisit);
function IsSorted(const a: TIntArray; n: Integer; cmp: TCompare): Boolean;

implementation

procedure ResetCounters;
begin
  Comparisons := 0;
  Swaps := 0;
end;

procedure InsertionSort(var a: TIntArray; n: Integer; cmp: TCompare);
var
  i, j, v: Integer;
begin
  for i := 2 to n do
  begin
    v := a[i];
    j := i - 1;
    while j >= 1 do
    begin
      Inc(Comparisons);
      if cmp(a[j], v) <= 0 then Break;
      a[j + 1] := a[j];
      Inc(Swaps);
      Dec(j);
    end;
    a[j + 1] := v;
  end;
end;

procedure QuickSort(var a: TIntArray; n: Integer; cmp: TCompare);

  procedure Sort(lo, hi: Integer);
  var
    i, j, pivot, t: Integer;
  begin
    i := lo;
    j := hi;
    pivot := a[(lo + hi) div 2];
    repeat
      while cmp(a[i], pivot) < 0 do begin Inc(i); Inc(Comparisons); end;
      while cmp(pivot, a[j]) < 0 do begin Dec(j); Inc(Comparisons); end;
      if i <= j then
      begin
        t := a[i]; a[i] := a[j]; a[j] := t;
        Inc(Swaps);
        Inc(i);
        Dec(j);
      end;
    until i > j;
    if lo < j then Sort(lo, j);
    if i < hi then Sort(i, hi);
  end;

begin
  if n > 1 then Sort(1, n);
end;

procedure IndexSort(n: Integer; less: TIndexCompare; swap: TIndexSwap);
var
  i, j, m: Integer;
begin
  for i := 1 to n - 1 do
  begin
    m := i;
    for j := i + 1 to n do
    begin
      Inc(Comparisons);
      if less(j, m) then m := j;
    end;
    if m <> i then
    begin
      swap(i, m);
      Inc(Swaps);
    end;
  end;
end;

procedure ForEach(const a: TIntArray; n: Integer; visit: TVisit);
var
  i: Integer;
begin
  for i := 1 to n do visit(i, a[i]);
end;

function IsSorted(const a: TIntArray; n: Integer; cmp: TCompare): Boolean;
var
  i: Integer;
begin
  IsSorted := True;
  for i := 2 to n do
    if cmp(a[i - 1], a[i]) > 0 then
    begin
      IsSorted := False;
      Exit;
    end;
end;

begin
  ResetCounters;
end.
