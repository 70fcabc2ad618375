program Gotos;
{ Old-style control flow: GOTO out of nested loops, a retry loop built
  from labels, numeric and identifier labels, GOTO into the end of a
  block, and the same searches written with Break, Continue and Exit. }

label 10, 20, 99, Retry, Done;

const
  N = 6;

var
  Grid: array[1..N, 1..N] of Integer;
  i, j, k, tries, found: Integer;
  seed: LongInt;

function NextRand: Integer;
begin
  seed := (seed * 1103 + 12345) mod 65536;
  NextRand := seed mod 100;
end;

procedure FindFirst(target: Integer; var fi, fj: Integer);
label
  Found;
var
  a, b: Integer;
begin
  for a := 1 to N do
    for b := 1 to N do
      if Grid[a, b] = target then goto Found;
  fi := 0;
  fj := 0;
  Exit;
Found:
  fi := a;
  fj := b;
end;

function FindWithBreak(target: Integer; var fi, fj: Integer): Boolean;
var
  a, b: Integer;
  hit: Boolean;
begin
  hit := False;
  for a := 1 to N do
  begin
    for b := 1 to N do
      if Grid[a, b] = target then
      begin
        hit := True;
        Break;
      end;
    if hit then Break;
  end;
  if hit then
  begin
    fi := a;
    fj := b;
  end;
  FindWithBreak := hit;
end;

function CountOddRows: Integer;
var
  a, b, cnt: Integer;
begin
  cnt := 0;
  for a := 1 to N do
  begin
    if not Odd(a) then Continue;
    for b := 1 to N do
    begin
      if Grid[a, b] mod 10 = 0 then Continue;
      Inc(cnt);
    end;
  end;
  CountOddRows := cnt;
end;

procedure Collatz(start: LongInt);
label
  Again, Finished;
var
  x: LongInt;
  steps: Integer;
begin
  x := start;
  steps := 0;
Again:
  if x = 1 then goto Finished;
  if Odd(x) then x := 3 * x + 1 else x := x div 2;
  Inc(steps);
  goto Again;
Finished:
  Writeln('collatz(', start, ') takes ', steps, ' steps');
end;

begin
  seed := 42;
  for i := 1 to N do
    for j := 1 to N do
      Grid[i, j] := NextRand;
  for i := 1 to N do
  begin
    for j := 1 to N do Write(Grid[i, j]:4);
    Writeln;
  end;

  { numbered labels: search the grid for the first value above a limit }
  k := 90;
10:
  for i := 1 to N do
    for j := 1 to N do
      if Grid[i, j] > k then goto 20;
  Writeln('nothing above ', k);
  Dec(k, 5);
  if k > 0 then goto 10;
  goto 99;
20:
  Writeln('first above ', k, ' at ', i, ',', j, ': ', Grid[i, j]);
99:

  tries := 0;
Retry:
  Inc(tries);
  found := NextRand;
  if found mod 7 <> 0 then
  begin
    if tries < 50 then goto Retry;
    goto Done;
  end;
  Writeln('multiple of 7 after ', tries, ' tries: ', found);
Done:

  FindFirst(Grid[4, 5], i, j);
  Writeln('goto search: ', i, ',', j);
  if FindWithBreak(Grid[4, 5], i, j) then Writeln('break search: ', i, ',', j);
  FindFirst(1000, i, j);
  Writeln('missing: ', i, ',', j, ' ', FindWithBreak(1000, i, j));
  Writeln('odd rows, not multiples of 10: ', CountOddRows);
  Collatz(27);
  Collatz(97);
  i := 0;
  repeat
    Inc(i);
    if i mod 3 = 0 then Continue;
    Write(i, ' ');
  until i >= 10;
  Writeln;
  i := 0;
  while True do
  begin
    Inc(i);
    if i * i > 50 then Break;
  end;
  Writeln('first square above 50: ', i * i);
end.
