program MathFuncs;
{ Real arithmetic and the math functions of the system unit, printed with
  a fixed number of decimals: sqrt, sin, cos, arctan, exp, ln, pi, int,
  frac, abs, sqr, trunc, round; a small
  numeric integration and Newton's method. }
var
  x, y, sum, h: Double;
  i, n: Integer;

function Newton(a: Double): Double;
var
  g: Double;
  k: Integer;
begin
  g := a;
  for k := 1 to 30 do
    g := (g + a / g) / 2;
  Newton := g;
end;

function F(t: Double): Double;
begin
  F := t * t;
end;

begin
  writeln(Sqrt(2):0:6, ' ', Sqrt(144):0:6, ' ', Sqrt(0.25):0:6);
  writeln(Pi:0:6, ' ', Sin(Pi / 6):0:6, ' ', Cos(Pi / 3):0:6, ' ', Sin(1):0:6, ' ', Cos(1):0:6);
  writeln(ArcTan(1) * 4:0:6, ' ', ArcTan(0.5):0:6, ' ', ArcTan(-2):0:6);
  writeln(Exp(1):0:6, ' ', Exp(0):0:6, ' ', Exp(-1.5):0:6, ' ', Ln(10):0:6, ' ', Ln(Exp(2.5)):0:6);
  x := 7.625;
  writeln(Int(x):0:3, ' ', Frac(x):0:3, ' ', Int(-x):0:3, ' ', Frac(-x):0:3);
  writeln(Abs(-x):0:3, ' ', Sqr(x):0:4, ' ', Trunc(x), ' ', Round(x), ' ', Round(-x));

  x := 1;
  for i := 1 to 10 do
    x := x * 1.5;
  writeln('1.5^10 = ', x:0:6);
  x := 1e10;
  writeln(x:0:1, ' ', x / 1e5:0:3);
  x := 1.0e-3;
  writeln(x:0:6, ' ', x * 1000:0:2);

  writeln('sqrt by Newton: ', Newton(2):0:6, ' ', Newton(1000):0:6);

  { trapezoid rule for x*x on [0, 3] }
  n := 300;
  h := 3 / n;
  sum := (F(0) + F(3)) / 2;
  for i := 1 to n - 1 do
    sum := sum + F(i * h);
  writeln('integral: ', sum * h:0:4);

  { series for e }
  x := 1;
  y := 1;
  for i := 1 to 15 do
  begin
    y := y / i;
    x := x + y;
  end;
  writeln('e by series: ', x:0:6);
  writeln(Sqrt(Sqr(3) + Sqr(4)):0:6, ' ', Sin(Pi / 2) + Cos(0):0:6);
end.
