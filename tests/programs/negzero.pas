program negzero;
{ the sign of zero: the literal -0.0, its negation, and -x of a zero at run
  time. Expected output: Free Pascal's signs, written in this compiler's
  format for a constant and a Single (checked by hand). }
var
  x, y, z: Double;
  s: Single;
begin
  Writeln(-0.0);
  Writeln(0.0);
  x := -0.0;
  Writeln(x);
  y := 0.0;
  z := -y;
  Writeln(z);
  z := -z;
  Writeln(z);
  s := -0.0;
  Writeln(s);
  Writeln(-0.0 = 0.0);
  Writeln(-0.0:8:2);
  Writeln(Abs(x));
  x := 0;
  x := x * -1;
  Writeln(x);
  Writeln(-(0.0));
  Writeln(-x);
end.
