program ExprStress;
{ Expressions that need many registers at once: deep nesting, function
  calls inside expressions (the registers in use must survive the call),
  array elements indexed by expressions and calls, repeated
  subexpressions, and many live variables in one loop. }
var
  a: array[0..15] of Integer;
  m: array[0..3, 0..3] of Integer;
  i, j, k, x, y, z, w, v, u, t, s: Integer;
  r: Double;

function F(n: Integer): Integer;
begin
  F := n * 2 + 1;
end;

function G(p, q: Integer): Integer;
begin
  G := p * 3 - q;
end;

function H(d: Double): Double;
begin
  H := d * 0.5;
end;

begin
  for i := 0 to 15 do a[i] := i * i - 7 * i + 3;
  for i := 0 to 3 do
    for j := 0 to 3 do
      m[i, j] := (i + 1) * (j + 2) - i * j;

  x := 3; y := 5; z := 7; w := 11; v := 13; u := 17;
  writeln(((x + y) * (z - w)) - ((v + u) * (x - z)) + (x * y * z) div (w - v + 20));
  writeln(F(x) + F(y) * F(z) - G(F(w), F(v)) + G(x + y, z * w));
  writeln(a[F(2)] + a[G(3, 4)] * a[x + y] - a[(z * w) mod 16]);
  writeln(m[x, 2] * m[1, y - 2] + m[G(1, 2), F(1)] - m[(a[1] + 5) mod 4, 0]);
  writeln(F(F(F(F(1)))) + G(G(1, 2), G(3, F(4))));
  writeln((x + y) * (x + y) - (x - y) * (x - y) + (x + y) * (x - y));

  s := 0;
  for i := 0 to 15 do
  begin
    t := a[i] * x + a[15 - i] * y;
    k := (t + i) mod 7;
    s := s + t * k - F(i) + G(k, i) + a[(i + k) mod 16];
  end;
  writeln('loop: ', s);

  s := 0;
  for i := 1 to 100 do
  begin
    x := i mod 3; y := i mod 5; z := i mod 7; w := i mod 11; v := i mod 13;
    u := x * y + z * w - v * x + y * z * w - u mod 17;
    s := s + u + x + y + z + w + v;
  end;
  writeln('live variables: ', s, ' ', u);

  r := 1.5;
  writeln(H(r) * H(r + 1) - H(H(r)) * 4 + r * r * r:0:4);
  writeln((r + 1) * (r + 2) * (r + 3) / ((r - 1) * (r - 0.5)):0:4);
  writeln(Trunc(r * 10) + Round(H(r) * 10) * F(2) - Trunc(H(r * 8)):0);
  i := 2;
  writeln(a[i] + a[i + 1] + a[i + 2] + a[i] * a[i + 1] + a[i + 1] * a[i + 2]);
end.
