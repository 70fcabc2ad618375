program MendFpuOrder;
{ Real subtraction and division compute left - right and left / right
  whatever order their operands reach the FPU stack: both operands
  computed, one a variable, one a function result, nested subtractions
  and divisions on either side, integer operands converted on the way,
  and results of Single, Double and Extended type. }
var
  x, y, a, b, c, d, e, r: Double;
  sx, sy: Single;
  ex, ey: Extended;
  i, n: Integer;
  t: array[1..4] of Double;

function F(v: Double): Double;
begin
  F := v * 2 + 1;
end;

function G(v: Double): Double;
begin
  G := v / 4;
end;

function H(v: Double): Double;
begin
  H := F(v) - G(v);
end;

procedure P(const s: String; v: Double);
begin
  writeln(s, ' ', v:0:6);
end;

begin
  x := 3; y := 5; a := 1.5; b := 2.25; c := 10; d := 7; e := 2;
  P('(x*y)-(a+b)', (x * y) - (a + b));
  P('(a+b)-(x*y)', (a + b) - (x * y));
  P('c/(d-e)', c / (d - e));
  P('(d-e)/c', (d - e) / c);
  P('x-(a+b)', x - (a + b));
  P('(a+b)-x', (a + b) - x);
  P('x/(a*b)', x / (a * b));
  P('(a*b)/x', (a * b) / x);
  P('F(x)-G(y)', F(x) - G(y));
  P('G(y)-F(x)', G(y) - F(x));
  P('F(x)/G(y)', F(x) / G(y));
  P('G(y)/F(x)', G(y) / F(x));
  P('x-F(y)', x - F(y));
  P('F(y)-x', F(y) - x);
  P('x/F(y)', x / F(y));
  P('F(y)/x', F(y) / x);
  P('(a-b)-(c-d)', (a - b) - (c - d));
  P('a-(b-(c-d))', a - (b - (c - d)));
  P('((a-b)-c)-d', ((a - b) - c) - d);
  P('a/(b/(c/d))', a / (b / (c / d)));
  P('((a/b)/c)/d', ((a / b) / c) / d);
  P('(a*b-c)/(d-e*a)', (a * b - c) / (d - e * a));
  P('(a-b)/(c-d)-(x-y)/(d-e)', (a - b) / (c - d) - (x - y) / (d - e));
  P('H(x)-H(y)', H(x) - H(y));
  P('H(x)/H(y)-F(a)/G(b)', H(x) / H(y) - F(a) / G(b));
  P('(x*y)-F(a+b)', (x * y) - F(a + b));
  P('F(a-b)-(x*y)', F(a - b) - (x * y));
  P('c/(d-F(e))', c / (d - F(e)));
  P('(d-F(e))/c', (d - F(e)) / c);

  { integer operands }
  n := 7; i := 2;
  P('n-(a+b)', n - (a + b));
  P('(a+b)-n', (a + b) - n);
  P('n/(a*i)', n / (a * i));
  P('(a*i)/n', (a * i) / n);
  P('(n*i)-(a*b)', (n * i) - (a * b));
  P('(a*b)-(n*i)', (a * b) - (n * i));
  P('n/i-F(i)', n / i - F(i));
  P('(n-i)/(i-n*a)', (n - i) / (i - n * a));

  { stored results and other precisions }
  r := (x * y) - (a + b);
  r := r - (c / (d - e)) - (F(x) - G(y));
  P('stored', r);
  sx := 1.5; sy := 0.25;
  r := (sx * sy) - (sx + sy);
  P('single', r);
  r := (sx + sy) / (sx - sy);
  P('single div', r);
  ex := 2.5; ey := 4;
  r := (ex * ey) - (ex + ey);
  P('extended', r);
  r := ey / (ex - ey);
  P('extended div', r);
  for i := 1 to 4 do t[i] := i * 1.5;
  r := (t[1] * t[2]) - (t[3] + t[4]) / (t[4] - t[1]);
  P('array', r);
  r := 0;
  for i := 1 to 4 do r := (r - t[i]) / (t[i] - 10);
  P('loop', r);
end.
