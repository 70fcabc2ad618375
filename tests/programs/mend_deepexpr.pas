program MendDeepExpr;
{ Deeply nested but reasonable expressions: twelve levels of parentheses
  mixing + - * div mod, function calls with nested arguments, array
  elements indexed by nested expressions, comparisons and boolean
  operators, and the same depth in real arithmetic. }
var
  a, b, c, d, e, f, g, h, i, j, k, n: Integer;
  t: array[0..15] of Integer;
  x, y, z: Double;
  ok: Boolean;

function P(u: Integer): Integer;
begin
  P := u + 1;
end;

function Q(u, v: Integer): Integer;
begin
  Q := u * 2 - v;
end;

function M(u: Integer): Integer;
begin
  M := (u mod 16 + 16) mod 16;
end;

function R(u: Double): Double;
begin
  R := u / 2 + 1;
end;

begin
  a := 3; b := 5; c := 7; d := 2; e := 11; f := 13; g := 4; h := 6;
  for i := 0 to 15 do t[i] := i * 3 - 20;

  n := (a + (b * (c - (d + (e - (f * (g + (h - (a * (b + (c - d)))))))))));
  writeln('1: ', n);
  n := ((((((((((((a + b) * c) - d) div 2) + e) * f) - g) mod 97) + h) * a) - b) div 3);
  writeln('2: ', n);
  n := P(Q(P(Q(P(Q(P(Q(P(Q(P(Q(a, b)), c)), d)), e)), f)), g));
  writeln('3: ', n);
  n := a * P(b + Q(c * P(d + Q(e - P(f * Q(g + P(h - Q(a, b)), c)), d)), e)) - f;
  writeln('4: ', n);
  n := t[M(a + t[M(b * t[M(c - t[M(d + t[M(e * t[M(f)])])])])])];
  writeln('5: ', n);
  n := (P(a) + (Q(b, c) * (t[M(d)] - (P(e) div (Q(f, g) mod (P(h) + (t[M(a * b)] - (Q(c, d) * (P(e) - (f + (g * h)))))))))));
  writeln('6: ', n);
  n := ((a - b) * (c - d) + (e - f) * (g - h)) * ((a + b) * (c + d) - (e + f) * (g + h)) div
       (((a * b) - (c * d)) * ((e * f) - (g * h)) mod 1000 + 1) + ((a mod b) * (c mod d) - (e mod f) * (g mod h));
  writeln('7: ', n);
  j := 0; k := 0;
  for i := 1 to 20 do
  begin
    j := j + (i * (P(i) - (Q(i, j mod 7) * (t[M(i + j)] - (i div (P(k mod 5) + (M(j) * (a - (b + (c * (d - (i mod 3)))))))))))) mod 1000;
    k := k + M(j + Q(k, i)) * P(t[M(k)] + Q(P(i), M(P(j))));
  end;
  writeln('8: ', j, ' ', k);

  ok := ((a < b) and ((c > d) or ((e = f) and ((g <> h) or ((P(a) > Q(b, c)) and ((t[0] < 0) or ((M(d) = 2) and (not (e > f)))))))));
  writeln('9: ', ok);
  ok := not ((a > b) or ((c < d) and ((e <> f) or ((g = h) and ((P(a) < Q(b, c)) or ((t[0] > 0) and ((M(d) <> 2) or (e < f))))))));
  writeln('10: ', ok);
  if (a + (b * (c - (d + (e - (f * (g + (h - (a * (b + (c - d))))))))))) = n - n + (a + (b * (c - (d + (e - (f * (g + (h - (a * (b + (c - d))))))))))) then
    writeln('11: equal')
  else
    writeln('11: different');

  x := 1.5; y := 2.25; z := -0.75;
  writeln('12: ', (x + (y * (z - (x + (y - (z * (x + (y - (z * (x + (y - z))))))))))):0:6);
  writeln('13: ', R(x + R(y * R(z - R(x / R(y + R(z * R(x - R(y / R(z + R(x)))))))))):0:6);
  writeln('14: ', ((((((((((x + y) * z) - x) / y) + z) * x) - y) / (z - 3)) + x) * y) - z:0:6);
  writeln('15: ', (x * a + (y * b - (z * c + (x * d - (y * e + (z * f - (x * g + (y * h - R(a + b * R(c))))))))) / (R(d) + 1)):0:6);
end.
