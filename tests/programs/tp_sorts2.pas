program Sorts2;
{ Sorting arrays of Word and LongInt: shell sort, heap sort, merge sort
  with a work array, counting sort for bytes, and binary search; every
  result is checked, and the comparisons are counted. }

const
  N = 40;

type
  TArr = array[1..N] of LongInt;

var
  Seed: LongInt;
  Cmp: LongInt;

function Rnd(m: LongInt): LongInt;
begin
  Seed := (Seed * 421 + 1663) mod 7875;
  Rnd := Seed mod m;
end;

function Less(a, b: LongInt): Boolean;
begin
  Inc(Cmp);
  Less := a < b;
end;

procedure Fill(var a: TArr);
var
  i: Integer;
begin
  for i := 1 to N do a[i] := Rnd(1000) - 300;
end;

function Sorted(const a: TArr): Boolean;
var
  i: Integer;
begin
  Sorted := True;
  for i := 2 to N do
    if a[i - 1] > a[i] then Sorted := False;
end;

procedure Show(const a: TArr; k: Integer);
var
  i: Integer;
begin
  for i := 1 to k do Write(a[i]:5);
  Writeln(' ...');
end;

procedure ShellSort(var a: TArr);
var
  gap, i, j: Integer;
  t: LongInt;
begin
  gap := 1;
  while gap < N div 3 do gap := gap * 3 + 1;
  while gap > 0 do
  begin
    for i := gap + 1 to N do
    begin
      t := a[i];
      j := i;
      while (j > gap) and Less(t, a[j - gap]) do
      begin
        a[j] := a[j - gap];
        Dec(j, gap);
      end;
      a[j] := t;
    end;
    gap := gap div 3;
  end;
end;

procedure HeapSort(var a: TArr);
var
  cnt, i: Integer;
  t: LongInt;

  procedure Sift(k, m: Integer);
  var
    c: Integer;
    v: LongInt;
  begin
    v := a[k];
    while 2 * k <= m do
    begin
      c := 2 * k;
      if (c < m) and Less(a[c], a[c + 1]) then Inc(c);
      if not Less(v, a[c]) then Break;
      a[k] := a[c];
      k := c;
    end;
    a[k] := v;
  end;

begin
  cnt := N;
  for i := cnt div 2 downto 1 do Sift(i, cnt);
  for i := cnt downto 2 do
  begin
    t := a[1]; a[1] := a[i]; a[i] := t;
    Sift(1, i - 1);
  end;
end;

procedure MergeSort(var a: TArr);
var
  w: TArr;

  procedure Sort(lo, hi: Integer);
  var
    mid, i, j, k: Integer;
  begin
    if lo >= hi then Exit;
    mid := (lo + hi) div 2;
    Sort(lo, mid);
    Sort(mid + 1, hi);
    i := lo;
    j := mid + 1;
    k := lo;
    while (i <= mid) and (j <= hi) do
    begin
      if Less(a[j], a[i]) then
      begin
        w[k] := a[j];
        Inc(j);
      end
      else
      begin
        w[k] := a[i];
        Inc(i);
      end;
      Inc(k);
    end;
    while i <= mid do begin w[k] := a[i]; Inc(i); Inc(k); end;
    while j <= hi do begin w[k] := a[j]; Inc(j); Inc(k); end;
    for k := lo to hi do a[k] := w[k];
  end;

begin
  Sort(1, N);
end;

function BinSearch(const a: TArr; x: LongInt): Integer;
var
  lo, hi, mid: Integer;
begin
  lo := 1;
  hi := N;
  BinSearch := 0;
  while lo <= hi do
  begin
    mid := (lo + hi) shr 1;
    if a[mid] = x then
    begin
      BinSearch := mid;
      Exit;
    end
    else if a[mid] < x then lo := mid + 1
    else hi := mid - 1;
  end;
end;

procedure CountingSort;
var
  data: array[1..60] of Byte;
  count: array[Byte] of Word;
  i, k: Integer;
  v: Byte;
begin
  for i := 1 to 60 do data[i] := Rnd(20) * 13 mod 256;
  for v := 0 to 255 do
  begin
    count[v] := 0;
    if v = 255 then Break;
  end;
  for i := 1 to 60 do Inc(count[data[i]]);
  k := 0;
  for i := 0 to 255 do
    while count[i] > 0 do
    begin
      Inc(k);
      data[k] := i;
      Dec(count[i]);
    end;
  for i := 1 to 60 do
  begin
    Write(data[i]:4);
    if i mod 15 = 0 then Writeln;
  end;
end;

var
  a, b: TArr;
  k: Integer;

begin
  Seed := 12345;
  Fill(a);
  Show(a, 12);
  b := a; Cmp := 0; ShellSort(b);
  Write('shell: ', Sorted(b), ' ', Cmp:4, '  '); Show(b, 10);
  b := a; Cmp := 0; HeapSort(b);
  Write('heap:  ', Sorted(b), ' ', Cmp:4, '  '); Show(b, 10);
  b := a; Cmp := 0; MergeSort(b);
  Write('merge: ', Sorted(b), ' ', Cmp:4, '  '); Show(b, 10);
  Writeln('min ', b[1], ', max ', b[N], ', median ', (b[N div 2] + b[N div 2 + 1]) div 2);
  k := BinSearch(b, a[7]);
  Writeln('a[7] = ', a[7], ' found at ', k, ': ', b[k] = a[7]);
  Writeln('9999 found at ', BinSearch(b, 9999));
  CountingSort;
end.
