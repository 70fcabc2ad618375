program RegScope;
{ Variables of one routine changed by others while its loops run: nested
  routines two and three levels deep that change their outer routines'
  locals and parameters (through the static link), callees that change the
  globals of the caller's loop (its bound, its accumulator, its index),
  procedural variables, methods that change the fields of Self and of
  other instances, and nested routines called recursively. A copy of a
  variable kept in a register across such a call shows in the printed
  values. }
type
  PCounter = ^Counter;
  Counter = object
    n, total: Integer;
    scale: Byte;
    avg: Double;
    constructor Init(s: Byte);
    procedure Bump(by: Integer);
    procedure Run(times: Integer);
    function RunOther(other: PCounter; times: Integer): Integer;
    procedure Rescale; virtual;
  end;
  Doubler = object(Counter)
    procedure Rescale; virtual;
  end;
  IntProc = procedure(k: Integer);

var
  glimit, gsum, gidx, gcalls: Integer;
  gb: Byte;
  gw: Word;
  gd: Double;
  garr: array[0..15] of Integer;
  c1, c2: Counter;
  dbl: Doubler;
  pc: PCounter;
  step: IntProc;

{ Callees that change the caller's globals. }
procedure ShrinkLimit;
begin
  glimit := glimit - 2;
  gcalls := gcalls + 1;
end;

procedure AddToSum(k: Integer);
begin
  gsum := gsum + k * 10;
  gb := gb + 1;
  gw := gw + 1000;
  gd := gd * 2;
end;

procedure SkipIndex(k: Integer);
begin
  if k mod 4 = 0 then gidx := gidx + 1;
end;

function Peek: Integer;
begin
  Peek := gsum + glimit;
end;

procedure CallerLoops;
var
  k, s: Integer;
begin
  glimit := 20;
  gcalls := 0;
  s := 0;
  k := 0;
  while k < glimit do
  begin
    k := k + 1;
    s := s + k;
    if k mod 3 = 0 then ShrinkLimit;
  end;
  writeln('limit changed by callee: ', k, ' ', glimit, ' ', s, ' ', gcalls);
  gsum := 0;
  gb := 0;
  gw := 0;
  gd := 1;
  for k := 1 to 8 do
  begin
    gsum := gsum + k;
    gb := gb + 2;
    gw := gw + 1;
    gd := gd + 1;
    AddToSum(k);
    gsum := gsum + Peek;
    gb := gb + 1;
  end;
  writeln('accumulator changed by callee: ', gsum, ' ', gb, ' ', gw, ' ', gd:0:1);
  for k := 0 to 15 do garr[k] := k * 3;
  gidx := 0;
  s := 0;
  while gidx < 16 do
  begin
    s := s + garr[gidx];
    SkipIndex(gidx);
    gidx := gidx + 1;
  end;
  writeln('index changed by callee: ', gidx, ' ', s);
  { The same through a procedural variable. }
  gsum := 0;
  gb := 0;
  gw := 0;
  gd := 1;
  step := AddToSum;
  for k := 1 to 5 do
  begin
    gsum := gsum + 1;
    gb := gb + 3;
    step(k);
    gsum := gsum * 2;
  end;
  writeln('procedural variable: ', gsum, ' ', gb, ' ', gw, ' ', gd:0:1);
end;

{ Nested routines two and three deep change the outer locals, parameters
  and FOR-loop-adjacent counters. }
procedure Outer(n: Integer);
var
  a, b, k: Integer;
  bt: Byte;
  d: Double;

  procedure Level2(x: Integer);
  var
    m: Integer;

    procedure Level3;
    begin
      a := a + m;
      n := n - 1;
      bt := bt + 1;
      d := d + 0.5;
    end;

  begin
    m := x;
    b := b + a;
    if odd(x) then Level3;
    m := m * 2;
    Level3;
  end;

  function ReadA: Integer;
  begin
    ReadA := a * 10 + n;
  end;

  procedure Recurse(depth: Integer);
  begin
    a := a + depth;
    if depth > 0 then
    begin
      Recurse(depth - 1);
      b := b + a;
    end;
  end;

begin
  a := 0;
  b := 0;
  bt := 0;
  d := 0;
  k := 0;
  while k < n do
  begin
    k := k + 1;
    a := a + 1;
    Level2(k);
    a := a + ReadA mod 7;
    b := b + k;
  end;
  writeln('nested: ', a, ' ', b, ' ', k, ' ', n, ' ', bt, ' ', d:0:1);
  a := 0;
  b := 0;
  for k := 1 to 4 do
  begin
    a := a + k;
    Recurse(k);
    b := b + a;
  end;
  writeln('nested recursion: ', a, ' ', b);
end;

{ A nested function whose result depends on the outer loop's variables. }
function SumOfSquares(n: Integer): Integer;
var
  i, s: Integer;

  function Sq: Integer;
  begin
    Sq := i * i;
  end;

  procedure Skip;
  begin
    i := i + 1;
  end;

begin
  s := 0;
  i := 1;
  while i <= n do
  begin
    s := s + Sq;
    if i mod 5 = 0 then Skip;
    i := i + 1;
  end;
  SumOfSquares := s;
end;

{ Methods: fields of Self in loops, changed by other methods, by a
  virtual method, through a pointer to the same object and through a
  pointer parameter that points at Self again. }
constructor Counter.Init(s: Byte);
begin
  n := 0;
  total := 0;
  scale := s;
  avg := 0;
end;

procedure Counter.Bump(by: Integer);
begin
  n := n + 1;
  total := total + by * scale;
end;

procedure Counter.Rescale;
begin
  scale := scale + 1;
end;

procedure Doubler.Rescale;
begin
  scale := scale * 2;
end;

procedure Counter.Run(times: Integer);
var
  k: Integer;
begin
  for k := 1 to times do
  begin
    total := total + k;
    Bump(k);
    n := n + 10;
    if k mod 3 = 0 then Rescale;
    total := total + scale;
    avg := total / n;
    if pc <> nil then pc^.total := pc^.total + 1000;
  end;
end;

function Counter.RunOther(other: PCounter; times: Integer): Integer;
var
  k: Integer;
begin
  for k := 1 to times do
  begin
    n := n + 1;
    other^.n := other^.n + 100;
    total := total + n;
    other^.Bump(2);
  end;
  RunOther := n + total;
end;

begin
  CallerLoops;
  Outer(6);
  writeln('nested function: ', SumOfSquares(20));
  c1.Init(2);
  pc := nil;
  c1.Run(7);
  writeln('method: ', c1.n, ' ', c1.total, ' ', c1.scale, ' ', c1.avg:0:3);
  c1.Init(1);
  pc := @c1;
  c1.Run(5);
  writeln('method, Self through a pointer: ', c1.n, ' ', c1.total, ' ', c1.scale, ' ', c1.avg:0:3);
  dbl.Init(1);
  pc := nil;
  dbl.Run(6);
  writeln('virtual method: ', dbl.n, ' ', dbl.total, ' ', dbl.scale, ' ', dbl.avg:0:3);
  c1.Init(1);
  c2.Init(3);
  writeln('other instance: ', c1.RunOther(@c2, 4), ' ', c1.n, ' ', c2.n, ' ', c2.total);
  c1.Init(1);
  writeln('other is Self: ', c1.RunOther(@c1, 4), ' ', c1.n, ' ', c1.total);
end.
