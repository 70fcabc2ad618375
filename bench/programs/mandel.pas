program Mandel;
{ The Mandelbrot set on an 800 x 600 grid, at most 200 iterations a point,
  with double precision reals; prints the total iteration count. Every
  operation's result goes into a variable and every real constant is an
  integer or a variable, so that each result is rounded to double precision
  whether the arithmetic is done in extended precision or not. }
const
  W = 800;
  H = 600;
  MaxIter = 200;
var
  X, Y, Iter, Total, Inside: Integer;
  Cr, Ci, Zr, Zi, Zr2, Zi2, P, Diff, Modulus, Top: Double;
begin
  Top := 1.2;
  Total := 0;
  Inside := 0;
  for Y := 0 to H - 1 do
    for X := 0 to W - 1 do
    begin
      Cr := X * 3 / W;
      Cr := Cr - 2;
      Ci := Y * 12 / (5 * H);
      Ci := Ci - Top;
      Zr := 0;
      Zi := 0;
      Zr2 := 0;
      Zi2 := 0;
      Modulus := 0;
      Iter := 0;
      while (Iter < MaxIter) and (Modulus <= 4) do
      begin
        P := Zr * Zi;
        Zi := P + P + Ci;
        Diff := Zr2 - Zi2;
        Zr := Diff + Cr;
        Zr2 := Zr * Zr;
        Zi2 := Zi * Zi;
        Modulus := Zr2 + Zi2;
        Inc(Iter);
      end;
      Total := Total + Iter;
      if Iter = MaxIter then Inc(Inside);
    end;
  WriteLn('iterations: ', Total, ' inside: ', Inside);
end.
