program iso_procparams(output);
{ Procedural and functional parameters written with their headings, and
  Page. Expected output checked by hand. }
type
  TVec = array[1..5] of real;
var
  v: TVec;
  i, calls: integer;
  total: real;

function Square(x: real): real; begin Square := x * x end;
function Cube(x: real): real; begin Cube := x * x * x end;
function Twice(n: integer): integer; begin Twice := 2 * n end;
function Succ1(n: integer): integer; begin Succ1 := n + 1 end;
function Seven: integer; begin inc(calls); Seven := 7 end;
procedure Report(const s: string; x: real); begin writeln(s, ' = ', x:0:4) end;
procedure Tick; begin inc(calls) end;

function Simpson(function f(x: real): real; a, b: real; n: integer): real;
var h, s: real; k: integer;
begin
  h := (b - a) / n;
  s := f(a) + f(b);
  for k := 1 to n - 1 do
    if odd(k) then s := s + 4 * f(a + k * h) else s := s + 2 * f(a + k * h);
  Simpson := s * h / 3;
end;

function Apply(function g(n: integer): integer; n, times: integer): integer;
begin
  if times = 0 then Apply := n
  else Apply := Apply(g, g(n), times - 1);
end;

function Compose(function f(n: integer): integer; function g(n: integer): integer; n: integer): integer;
begin
  Compose := f(g(n));
end;

{ A procedural parameter passed on to another one. }
function ApplyTwice(function g(n: integer): integer; n: integer): integer;
begin
  ApplyTwice := Compose(g, g, n);
end;

procedure Each(procedure p(const s: string; x: real); var a: TVec; function f(x: real): real);
var k: integer; name: string[8];
begin
  for k := 1 to 5 do
  begin
    str(k, name);
    p('f(' + name + ')', f(a[k]));
  end;
end;

procedure Repeat3(procedure action);
begin
  action; action; action;
end;

function Sum(function item: integer; n: integer): integer;
var k, s: integer;
begin
  s := 0;
  for k := 1 to n do s := s + item;
  Sum := s;
end;

procedure Outer(x: real);
  { A nested routine with a procedural parameter of its own. }
  function Scaled(function f(x: real): real; k: real): real;
  begin
    Scaled := k * f(x);
  end;
begin
  writeln(Scaled(Square, 10):0:2, ' ', Scaled(Cube, 0.5):0:3);
end;

begin
  writeln(Simpson(Square, 0, 3, 10):0:6);
  writeln(Simpson(Cube, 0, 2, 20):0:6);
  writeln(Apply(Twice, 1, 10), ' ', Apply(Succ1, 5, 3));
  writeln(Compose(Twice, Succ1, 3), ' ', Compose(Succ1, Twice, 3), ' ', ApplyTwice(Twice, 5));
  for i := 1 to 5 do v[i] := i / 2;
  Each(Report, v, Square);
  total := 0;
  calls := 0;
  Repeat3(Tick);
  writeln('calls ', calls);
  writeln(Sum(Seven, 4), ' calls ', calls);
  Outer(3);
  write('page');
  page;
  writeln('one');
  page(output);
  writeln('two');
end.
