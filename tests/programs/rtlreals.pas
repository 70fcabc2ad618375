program RtlReals;
{ Reals written by the run-time library: the default scientific notation
  with 17 significant digits, x:w in scientific notation with as many
  digits as the width allows, and x:w:d in fixed notation, rounded the way
  Pascal programs expect (2.675 gives 2.68 although the stored value is a
  little below it). Infinities are written as +Inf and -Inf. }
const
  Values: array[1..14] of Double = (1.005, 2.675, 0.125, 0.375, 1.5, 2.5, 0.5,
    1e15, 123456.789, 0.045, 1e22, 9.995, 2.2250738585072014e-308, 1.7976931348623157e308);
var
  r, x: Double;
  i, k: Integer;
begin
  r := Pi;
  writeln(r);
  writeln(-r);
  writeln(r:0:20);
  writeln(r:8, '|', r:9, '|', r:10, '|', r:12, '|', r:23, '|', r:25);
  writeln(r:8:3, '|', r:0:0, '|', -r:12:5, '|');
  for i := 1 to 14 do
  begin
    r := Values[i];
    writeln(r, ' ', r:0:2, ' ', r:0:1, ' ', r:0:0, ' ', r:12, ' ', -r:14:3);
  end;
  r := 0;
  writeln(r, ' ', r:0:3, ' ', r:10);
  r := 1;
  r := r / 3;
  writeln(r, ' ', r:0:15, ' ', r:0:17);
  r := 2;
  r := r / 3;
  writeln(r, ' ', r:6:2);
  r := 0.1;
  writeln(r, ' ', r:0:20);
  x := 1;
  for k := 1 to 12 do
  begin
    x := x * 7.3;
    writeln(x, ' ', x:0:3, ' ', 1 / x:0:10, ' ', 1 / x);
  end;
  for k := 1 to 20 do
    write(k / 8:0:2, ' ');
  writeln;
  r := 1e300;
  writeln(r:0:2);
end.
