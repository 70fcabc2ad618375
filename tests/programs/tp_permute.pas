program Permute;
{ Backtracking and combinatorics: permutations in lexicographic order,
  combinations, subsets as sets of 1..n, the eight queens with Exit from
  a nested search, a knapsack by exhaustive search and change making. }

const
  MaxN = 8;

type
  TPerm = array[1..MaxN] of Integer;
  TSubset = set of 1..MaxN;

var
  Count: LongInt;

procedure WritePerm(const p: TPerm; n: Integer);
var
  i: Integer;
begin
  for i := 1 to n do Write(p[i]);
  Write(' ');
end;

function NextPerm(var p: TPerm; n: Integer): Boolean;
var
  i, j, t: Integer;
begin
  NextPerm := False;
  i := n - 1;
  while (i > 0) and (p[i] >= p[i + 1]) do Dec(i);
  if i = 0 then Exit;
  j := n;
  while p[j] <= p[i] do Dec(j);
  t := p[i]; p[i] := p[j]; p[j] := t;
  j := n;
  Inc(i);
  while i < j do
  begin
    t := p[i]; p[i] := p[j]; p[j] := t;
    Inc(i);
    Dec(j);
  end;
  NextPerm := True;
end;

procedure Combinations(n, k: Integer);
var
  c: array[0..MaxN] of Integer;

  procedure Gen(pos, start: Integer);
  var
    v, i: Integer;
  begin
    if pos > k then
    begin
      for i := 1 to k do Write(c[i]);
      Write(' ');
      Inc(Count);
      Exit;
    end;
    for v := start to n - (k - pos) do
    begin
      c[pos] := v;
      Gen(pos + 1, v + 1);
    end;
  end;

begin
  Count := 0;
  Gen(1, 1);
  Writeln('= ', Count);
end;

procedure Subsets(n: Integer; target: Integer);
const
  W: array[1..MaxN] of Integer = (3, 34, 4, 12, 5, 2, 7, 9);
var
  mask, i, sum: Integer;
  s: TSubset;
begin
  Count := 0;
  for mask := 0 to (1 shl n) - 1 do
  begin
    s := [];
    sum := 0;
    for i := 1 to n do
      if mask and (1 shl (i - 1)) <> 0 then
      begin
        Include(s, i);
        Inc(sum, W[i]);
      end;
    if sum = target then
    begin
      Inc(Count);
      Write('{');
      for i := 1 to n do
        if i in s then Write(' ', W[i]);
      Write(' } ');
    end;
  end;
  Writeln(Count, ' subsets sum to ', target);
end;

function Queens(n: Integer; var sol: TPerm): Boolean;
var
  cols, d1, d2: set of 0..31;

  function Place(row: Integer): Boolean;
  var
    c: Integer;
  begin
    Place := True;
    if row > n then Exit;
    for c := 1 to n do
      if not (c in cols) and not (row + c in d1) and not (row - c + n in d2) then
      begin
        sol[row] := c;
        cols := cols + [c];
        d1 := d1 + [row + c];
        d2 := d2 + [row - c + n];
        if Place(row + 1) then Exit;
        cols := cols - [c];
        d1 := d1 - [row + c];
        d2 := d2 - [row - c + n];
      end;
    Place := False;
  end;

begin
  cols := [];
  d1 := [];
  d2 := [];
  Queens := Place(1);
end;

procedure Change(amount: Integer);
const
  Coins: array[1..5] of Integer = (50, 20, 10, 5, 1);
var
  ways: array[0..100] of LongInt;
  i, j: Integer;
  left: Integer;
begin
  for i := 0 to amount do ways[i] := 0;
  ways[0] := 1;
  for j := 1 to 5 do
    for i := Coins[j] to amount do
      ways[i] := ways[i] + ways[i - Coins[j]];
  Write(amount, ' = ');
  left := amount;
  for j := 1 to 5 do
    while left >= Coins[j] do
    begin
      Write(Coins[j], ' ');
      Dec(left, Coins[j]);
    end;
  Writeln('(', ways[amount], ' ways)');
end;

var
  p: TPerm;
  i, n: Integer;

begin
  n := 4;
  for i := 1 to n do p[i] := i;
  Count := 0;
  repeat
    WritePerm(p, n);
    Inc(Count);
    if Count mod 12 = 0 then Writeln;
  until not NextPerm(p, n);
  Writeln(Count, ' permutations');
  p[1] := 1; p[2] := 2; p[3] := 2; p[4] := 3;
  Count := 0;
  repeat
    WritePerm(p, 4);
    Inc(Count);
  until not NextPerm(p, 4);
  Writeln('= ', Count, ' with a repeated element');
  Combinations(5, 3);
  Combinations(6, 2);
  Subsets(8, 21);
  for n := 4 to 8 do
    if Queens(n, p) then
    begin
      Write(n, ' queens: ');
      WritePerm(p, n);
      Writeln;
    end;
  if not Queens(3, p) then Writeln('3 queens: none');
  Change(87);
  Change(100);
end.
