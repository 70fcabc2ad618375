{ Common subexpressions (-OC, see sw_cse.opts): only integer sums and
  products of earlier statements are reused; arguments of one call, character,
  real, string and set operands are computed each time, and so are values
  computed under a condition, in a loop or before a label. }
program sw_cse;
label 1, 2;
type TSet = set of 0..31;
var i, j, k, n, x, y, z: integer;
    b: byte;
    c, d: char;
    r, s: real;
    st, su: string;
    p, q: TSet;
    ok: boolean;
    g: integer;
    h: integer absolute g;

{ v stands for g }
procedure Alias(var v: integer);
begin
  x := g + 1;
  v := 5;
  y := g + 1;
  writeln(x, ' ', y);
  x := v * 2;
  g := 6;
  y := v * 2;
  writeln(x, ' ', y);
end;

begin
  g := 1;
  Alias(g);
  g := 1;
  x := g + 1;
  h := 7;
  y := g + 1;
  writeln(x, ' ', y);
  i := 3; j := 0; b := 7;
  c := 'a'; d := 'b';
  r := 1.5; s := 2.25;
  st := 'ab'; su := 'cd';
  p := [1, 2]; q := [3];
  { arguments of one call: the later one is compiled first }
  writeln((i * 1000 + 7) div 8, ',', (i * 1000 + 7) mod 8);
  x := (i + b) * (i + b);
  writeln(x);
  writeln(c + d, ' ', c + d);
  writeln(r + s:0:2, ' ', r + s:0:2);
  writeln(st + su, ' ', st + su);
  if 5 in p + q then writeln('in') else if 3 in p + q then writeln('3 in');
  { short-circuit: the sum in the second operand may not be computed }
  ok := (j > 0) and (i + b > 5);
  y := i + b;
  writeln(ok, ' ', y);
  if j > 0 then x := i * b;
  y := i * b;
  writeln(y);
  x := i + 1;
  i := 10;
  y := i + 1;
  writeln(x, ' ', y);
  { the same in straight code: reused }
  x := i * 3;
  y := i * 3;
  writeln(x, ' ', y);
  { the right operand of and may be skipped }
  i := 3; j := 0; k := 7;
  if (j > 0) and (i + k > 5) then z := 1;
  y := i + k;
  writeln(y);
  { loops compute again what they changed }
  x := i + k;
  while i + k < 20 do i := i + 1;
  writeln(i, ' ', x);
  i := 1;
  x := i + k;
  repeat
    y := i + k;
    i := i + 1;
  until i > 3;
  writeln(y);
  { a jump passes by what was computed before the label }
  i := 1; n := 0;
  goto 2;
  x := i * k;
2:y := i * k;
  writeln(y);
  x := i * k;
1:
  y := i * k;
  writeln(y);
  n := n + 1;
  i := i + 1;
  if n < 3 then goto 1;
end.
