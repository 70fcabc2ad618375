program MixedReal;
{ Expressions that mix integers and reals: / on two integers gives a real,
  integers are converted where reals are expected (assignment, arguments,
  comparisons), and reals are turned back with Trunc and Round. }
var
  n, m, i: Integer;
  x, y: Double;

function Half(v: Double): Double;
begin
  Half := v / 2;
end;

function Mean(a, b: Integer): Double;
begin
  Mean := (a + b) / 2;
end;

begin
  n := 7;
  m := 2;
  x := n / m;
  writeln(x:0:2, ' ', n / 4:0:3, ' ', 10 / 4:0:2, ' ', -n / m:0:1);
  y := n * 1.5 + 1;
  writeln(y:0:2, ' ', n / 4 * 2:0:3, ' ', (n + 0.5) * 2:0:1);
  x := n;
  writeln(x:0:1, ' ', Half(n):0:2, ' ', Half(3.5):0:3, ' ', Mean(3, 4):0:1);
  if n / m > 3 then writeln('7/2 > 3');
  if x = 7 then writeln('x = 7');
  if m < 2.5 then writeln('2 < 2.5');
  x := 0;
  for i := 1 to 10 do
    x := x + i / 10;
  writeln('sum of tenths: ', x:0:4);
  writeln(Trunc(n / m), ' ', Round(n / m + 0.1), ' ', Trunc(-n / m), ' ', Round(100 / 3));
  x := 1;
  for i := 1 to 20 do
    x := x / 2 + i;
  writeln('recurrence: ', x:0:4);
end.
