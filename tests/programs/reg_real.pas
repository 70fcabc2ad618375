program RegReal;
{ Real variables (Double and Single) that loops keep using: accumulators
  changed through VAR parameters, pointers and nested routines, by callees
  and functions with real results, left by Break and Exit; more live reals
  than the FPU stack holds, deep real expressions inside loops that keep
  reals, comparisons and integer-to-real conversions. A real kept on the
  FPU stack or in a register and not written back, or a stack that
  overflows, shows in the printed values. }
type
  PDouble = ^Double;
var
  gx, gy, gs: Double;
  gsingle: Single;
  gk, gn: Integer;

procedure Halve(var d: Double);
begin
  d := d / 2;
end;

procedure AddOne(var s: Single);
begin
  s := s + 1;
end;

function Twice(d: Double): Double;
begin
  Twice := d * 2;
  gs := gs + 1;
end;

procedure Accumulators;
var
  k: Integer;
  a, b, c: Double;
  s: Single;
  p: PDouble;
begin
  a := 0;
  b := 1;
  c := 100;
  s := 0.5;
  p := @c;
  for k := 1 to 12 do
  begin
    a := a + k * 0.5;
    b := b * 1.5;
    if b > 20 then Halve(b);
    c := c - a;
    p^ := p^ + 10;
    s := s + 0.25;
    if k mod 4 = 0 then AddOne(s);
    gx := gx + a * b - c / 4;
  end;
  writeln('accumulators: ', a:0:3, ' ', b:0:4, ' ', c:0:3, ' ', s:0:2, ' ', gx:0:3);
end;

{ Calls inside the loop that change the loop's globals, and a real
  function result used in the loop. }
procedure Calls;
var
  k: Integer;
  t: Double;
begin
  gs := 0;
  gy := 1;
  t := 0;
  for k := 1 to 10 do
  begin
    gy := gy + 0.5;
    t := t + Twice(gy) + gs;
    gy := gy - gs / 10;
  end;
  writeln('calls: ', gy:0:4, ' ', gs:0:1, ' ', t:0:4);
end;

{ Nested routines that change the outer routine's reals. }
procedure Outer(n: Integer);
var
  k: Integer;
  acc, scale: Double;

  procedure Bump;
  begin
    acc := acc + scale;
    scale := scale * 0.5;
  end;

  function Ratio: Double;
  begin
    Ratio := acc / (k + 1);
  end;

begin
  acc := 1;
  scale := 8;
  for k := 1 to n do
  begin
    acc := acc * 1.25;
    if odd(k) then Bump;
    acc := acc + Ratio;
  end;
  writeln('nested: ', acc:0:4, ' ', scale:0:4);
end;

{ Break and Exit out of loops with reals in use. }
function Converge(limit: Double): Double;
var
  x, last: Double;
  k: Integer;
begin
  x := 1;
  last := 0;
  Converge := -1;
  for k := 1 to 100 do
  begin
    last := x;
    x := x / 2 + 1 / x;
    if abs(x - last) < limit then
    begin
      Converge := x;
      Exit;
    end;
    Converge := x * 1000;
  end;
end;

procedure BreakOut;
var
  k, i: Integer;
  s, t: Double;
begin
  s := 0;
  t := 0;
  for k := 1 to 10 do
  begin
    for i := 1 to 10 do
    begin
      s := s + i * k;
      if s > 200 then Break;
      t := t + 0.5;
    end;
    if t > 20 then Break;
    s := s / 2;
  end;
  writeln('break: ', k, ' ', i, ' ', s:0:3, ' ', t:0:1);
end;

{ More live reals than FPU registers, and deep expressions between them. }
procedure ManyReals;
var
  k: Integer;
  r1, r2, r3, r4, r5, r6, r7, r8, r9, r10: Double;
begin
  r1 := 1; r2 := 2; r3 := 3; r4 := 4; r5 := 5; r6 := 6; r7 := 7; r8 := 8; r9 := 9; r10 := 10;
  for k := 1 to 8 do
  begin
    r1 := r1 + r2 / 10;
    r2 := r2 + r3 / 10;
    r3 := r3 + r4 / 10;
    r4 := r4 + r5 / 10;
    r5 := r5 + r6 / 10;
    r6 := r6 + r7 / 10;
    r7 := r7 + r8 / 10;
    r8 := r8 + r9 / 10;
    r9 := r9 + r10 / 10;
    r10 := r10 + r1 / 10;
    r1 := (r1 + (r2 * (r3 - (r4 / (r5 + (r6 * (r7 - (r8 / (r9 + r10))))))))) / 4;
    if r1 > r2 then r2 := r2 + 1 else r3 := r3 - 0.5;
  end;
  writeln('many reals: ', r1:0:4, ' ', r2:0:4, ' ', r3:0:4, ' ', r4:0:4, ' ', r5:0:4);
  writeln('many reals: ', r6:0:4, ' ', r7:0:4, ' ', r8:0:4, ' ', r9:0:4, ' ', r10:0:4);
end;

{ Integer-to-real conversions of changing integers, a Single global and
  comparisons of reals steering an integer loop. }
procedure Mixed;
var
  i, j, hits: Integer;
  x, y: Double;
begin
  hits := 0;
  gsingle := 0;
  for i := -3 to 3 do
    for j := -3 to 3 do
    begin
      x := i / 2;
      y := j * 0.75;
      if x * x + y * y < 2.5 then
      begin
        hits := hits + 1;
        gsingle := gsingle + i * i - j / 4;
      end;
      gk := gk + i * j + hits;
    end;
  gn := 0;
  x := 0;
  while x < 10 do
  begin
    gn := gn + 1;
    x := x + gn / 3;
  end;
  writeln('mixed: ', hits, ' ', gsingle:0:1, ' ', gk, ' ', gn, ' ', x:0:4);
end;

begin
  gx := 0;
  gk := 0;
  Accumulators;
  Calls;
  Outer(7);
  writeln('converge: ', Converge(0.000001):0:6, ' ', Converge(-1):0:3);
  BreakOut;
  ManyReals;
  Mixed;
end.
