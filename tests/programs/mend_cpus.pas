program MendCpus;
{ A program whose code depends on the processor chosen with -Op (run it
  with -OpI386, -OpI486, -OpPent, -OpPMMX, -OpPPro, -OpPII, -OpK6 and
  -OpK7): multiplications by many constants (chosen by a cost table per
  processor), divisions by variables (sign extension of the dividend),
  branches that may become conditional moves, and registers cleared to
  zero next to comparisons. }
var
  i, j, n, m, lo, hi, sum: Integer;
  v: array[0..15] of Integer;

function Min(a, b: Integer): Integer;
begin
  if a < b then Min := a else Min := b;
end;

function Max(a, b: Integer): Integer;
var
  r: Integer;
begin
  r := a;
  if b > r then r := b;
  Max := r;
end;

function Clamp(x, l, h: Integer): Integer;
begin
  if x < l then x := l;
  if x > h then x := h;
  Clamp := x;
end;

function Sign(x: Integer): Integer;
var
  s: Integer;
begin
  s := 0;
  if x > 0 then s := 1;
  if x < 0 then s := -1;
  Sign := s;
end;

begin
  { multiplication by constants }
  for i := -3 to 3 do
  begin
    n := i * 1000 + 7;
    write(n * 2, ' ', n * 3, ' ', n * 5, ' ', n * 6, ' ', n * 7, ' ', n * 9, ' ', n * 10, ' ', n * 11, ' ',
      n * 12, ' ', n * 15, ' ', n * 17, ' ', n * 24, ' ', n * 25, ' ', n * 31, ' ', n * 33, ' ',
      n * 37, ' ', n * 45, ' ', n * 81, ' ', n * 100, ' ', n * 127, ' ', n * 129, ' ', n * 1000, ' ',
      n * 1023, ' ', n * 4097, ' ', n * 65535, ' ', n * -3, ' ', n * -10, ' ', n * 0, ' ', n * 1);
    writeln;
  end;
  { divisions by variables, both signs }
  sum := 0;
  for i := -20 to 20 do
    for j := -7 to 7 do
      if j <> 0 then
      begin
        n := i * 1234567 div j;
        m := i * 1234567 mod j;
        sum := sum + n xor m;
        if n * j + m <> i * 1234567 then writeln('bad ', i, ' ', j);
      end;
  writeln('divisions: ', sum);
  n := -2147483647 - 1;
  j := 7;
  writeln(n div j, ' ', n mod j, ' ', (n + 1) div (-j), ' ', (n + 1) mod (-j));
  { branches and conditional moves }
  for i := 0 to 15 do v[i] := (i * 37 + 11) mod 23 - 11;
  lo := v[0]; hi := v[0];
  for i := 1 to 15 do
  begin
    lo := Min(lo, v[i]);
    hi := Max(hi, v[i]);
  end;
  writeln('min ', lo, ' max ', hi);
  for i := 0 to 15 do
    write(Clamp(v[i], -5, 5), ':', Sign(v[i]), ' ');
  writeln;
  n := 0; m := 0;
  for i := 0 to 15 do
  begin
    if v[i] > n then n := v[i];
    if v[i] < m then m := v[i] else m := m + 0;
    j := 0;
    if v[i] = 0 then j := 100;
    sum := sum + j;
  end;
  writeln(n, ' ', m, ' ', sum);
end.
