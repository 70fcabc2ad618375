program builtin_inline;
{ Odd, Abs and Sqr of every integer size and of reals, as values, in
  conditions and inside larger expressions; Length, Chr and Ord beside them. }
type
  Vec = array[1..6] of LongInt;
var
  b: Byte; sh: ShortInt; w: Word; sm: SmallInt; i, j, k: Integer; l: LongInt;
  d: DWord;
  s: string; c: Char;
  x, y: Real; sg: Single;
  v: Vec;
  flag: Boolean;
  total: LongInt;

function Twice(n: Integer): Integer;
begin
  Twice := 2 * n;
end;

function Half(r: Real): Real;
begin
  Half := r / 2;
end;

{ A loop counter and a parameter kept in registers keep their values. }
function SumAbsSqr(lo, hi: Integer): LongInt;
var
  n: Integer;
  t: LongInt;
begin
  t := 0;
  for n := lo to hi do
    t := t + Abs(n) * 1000 + Sqr(n) + Ord(Odd(n));
  SumAbsSqr := t + Abs(lo) + Sqr(hi);
end;

function CountOdd(const a: Vec): Integer;
var
  n, m: Integer;
begin
  m := 0;
  for n := Low(a) to High(a) do
    if Odd(a[n]) then Inc(m);
  CountOdd := m;
end;

begin
  b := 201; sh := -77; w := 65535; sm := -32768; i := -12345; l := -2147483647;
  d := 2147483646;
  WriteLn('odd: ', Odd(b), ' ', Odd(sh), ' ', Odd(w), ' ', Odd(sm), ' ', Odd(i), ' ', Odd(l), ' ', Odd(d));
  WriteLn('odd expr: ', Odd(i + 1), ' ', Odd(Twice(i)), ' ', Odd(b * 3), ' ', Odd(-1), ' ', Odd(0));
  WriteLn('abs: ', Abs(b), ' ', Abs(sh), ' ', Abs(w), ' ', Abs(sm), ' ', Abs(i), ' ', Abs(l), ' ', Abs(-7), ' ', Abs(0));
  WriteLn('sqr: ', Sqr(b), ' ', Sqr(sh), ' ', Sqr(sm div 2), ' ', Sqr(i), ' ', Sqr(-46340), ' ', Sqr(46340));
  j := 300; k := -400;
  WriteLn('mixed: ', Abs(j + k) * 2 + Sqr(k - j) - Abs(Sqr(j) - Sqr(k)), ' ', Abs(Abs(k) - Abs(j) * 3));
  WriteLn('nested: ', Sqr(Abs(k) div 10), ' ', Abs(Twice(k) + Sqr(Twice(3))), ' ', Abs(j - Twice(j)) + Abs(k));

  { In conditions: IF, WHILE, REPEAT, AND/OR, NOT, on values in memory,
    registers and constants. }
  total := 0;
  for i := -6 to 6 do
  begin
    if Odd(i) then total := total + 1;
    if not Odd(i) and (Abs(i) > 3) then total := total + 100;
    if Odd(i) or (Sqr(i) = 16) then total := total + 10000;
    if Odd(i * 3 + 1) then total := total + 1000000;
  end;
  WriteLn('conditions: ', total);
  k := 37; j := 0;
  while not Odd(k div 4) do begin k := k + 3; Inc(j) end;
  repeat k := k + 1; Inc(j) until Odd(k) and (Abs(k - 50) < 10);
  WriteLn('loops: ', k, ' ', j);
  flag := Odd(w) and Odd(b) and not Odd(sm);
  WriteLn('flag: ', flag, ' ', Odd(Ord('A')), ' ', Odd(Length('abcd')));
  if Odd(7) then WriteLn('odd const') else WriteLn('even const');
  if Odd(8) then WriteLn('odd const') else WriteLn('even const');
  for i := 1 to 6 do v[i] := i * i - 10;
  WriteLn('count odd: ', CountOdd(v), ' ', SumAbsSqr(-5, 4), ' ', SumAbsSqr(-300, 200));

  { Reals: Abs and Sqr of variables of both sizes, of expressions, with
    calls on either side and nested deep enough to fill the FPU stack. }
  x := -2.5; y := 1.25; sg := -0.75;
  WriteLn('real: ', Abs(x):0:4, ' ', Sqr(x):0:4, ' ', Abs(sg):0:4, ' ', Sqr(sg):0:4, ' ', Abs(y):0:4);
  WriteLn('real expr: ', (Abs(x - 3 * y) + Sqr(x + y)):0:4, ' ', Sqr(Abs(x) - Half(y)):0:4, ' ',
    (Half(x) + Sqr(Half(x)) * Abs(Half(-y))):0:4);
  WriteLn('real deep: ', (x * (y + (x * (y + (Abs(x) * (y + Sqr(y * (x + Abs(y - Sqr(x)))))))))):0:4);
  WriteLn('real cond: ', Abs(x) > Sqr(y), ' ', Sqr(-y) = Sqr(y), ' ', Abs(i) = 6);

  { Length, Chr and Ord of values of every size. }
  s := 'Hello';
  c := Chr(b - 135);
  WriteLn('chr/ord: ', c, ' ', Ord(c), ' ', Chr(Ord(s[1]) + 1), ' ', Ord(Chr(w and 127)), ' ', Ord(sh < 0), ' ',
    Length(s) + Length(s + s), ' ', Chr(Abs(sh) - 12), ' ', Ord(Odd(b)));

  { Without overflow checks the most negative integer is its own absolute
    value, and squares wrap around. }
{$Q-,R-}
  l := -2147483647 - 1;
  l := Abs(l);
  WriteLn('wrap: ', l, ' ', Odd(l));
  i := 65537;
  i := Sqr(i);
  WriteLn('wrap: ', i);
end.
