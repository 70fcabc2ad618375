program TpBuilt;
type
  Color = (Red, Green, Blue, White);
var
  i, code, n: Integer;
  r: Real;
  s, t: string;
  c: Char;
  col: Color;
  p: ^Integer;
  a: array[1..10] of Integer;
  b: array[0..9] of Byte;

function Twice(x: Integer): Integer;
begin
  Twice := x * 2;
  if x > 10 then Exit;
  Twice := x * 3;
end;

begin
  Randomize;
  n := 0;
  for i := 1 to 1000 do
    if (Random(10) < 0) or (Random(10) > 9) then n := n + 1;
  writeln('random out of range: ', n);
  r := Random;
  writeln((r >= 0) and (r < 1));
  writeln(UpCase('a'), UpCase('Z'), UpCase('1'));
  writeln(Odd(3), Odd(-3), Odd(0));
  writeln(Trunc(123456789.9), ' ', Round(-2000000000.4), ' ', Round(3.5));
  writeln(Int(3.7):0:1, ' ', Int(-3.7):0:1, ' ', Frac(3.75):0:2, ' ', Frac(-3.75):0:2);
  writeln(Ln(Exp(2.0)):0:6, ' ', ArcTan(1.0) * 4:0:6, ' ', Sqr(1.5):0:3, ' ', Sqr(-7));
  writeln(Sqrt(2.0):0:6, ' ', Sin(0.0):0:3, ' ', Cos(0.0):0:3, ' ', Pi:0:5);
  s := Concat('ab', 'cd', 'ef', 'gh');
  writeln(s, ' ', Concat('x', 'y', 'z', '1', '2', '3'));
  Val('1234', n, code); writeln(n, ' ', code);
  Val('12x4', n, code); writeln(code);
  Val(' 12', n, code); writeln(n, ' ', code);
  Val('3.25', r, code); writeln(r:0:2, ' ', code);
  Str(42:6, s); writeln('[', s, ']');
  Str(-3.14159:8:2, s); writeln('[', s, ']');
  Str(7, s); writeln('[', s, ']');
  for i := 1 to 10 do a[i] := i;
  Move(a[1], a[3], 5 * SizeOf(Integer));
  for i := 1 to 10 do write(a[i], ' ');
  writeln;
  for i := 0 to 9 do b[i] := i;
  Move(b[3], b[1], 6);
  for i := 0 to 9 do write(b[i], ' ');
  writeln;
  writeln(ParamCount, ' ', Length(ParamStr(0)) > 0);
  writeln(Twice(20), ' ', Twice(2));
  c := 'a'; Inc(c, 2); writeln(c); Dec(c); writeln(c);
  col := Red; Inc(col, 2); writeln(Ord(col)); Dec(col); writeln(Ord(col));
  Inc(col); writeln(Ord(col) = Ord(Blue));
  p := @a[1]; Inc(p, 2); writeln(p^); Dec(p); writeln(p^); Inc(p); writeln(p^);
  n := 3; Inc(p, n); writeln(p^); Dec(p, n - 1); writeln(p^);
  i := 10; Inc(i, -3); Dec(i, 2); writeln(i);
  writeln(Pos('cd', 'abcdef'), ' ', Copy('abcdef', 2, 3), ' ', Length('abc'));
  t := 'hello'; Delete(t, 2, 2); writeln(t); Insert('XY', t, 2); writeln(t);
  writeln(Chr(65), Ord('A'), Succ(5), Pred(5), Succ('a'), Abs(-5), Abs(-2.5):0:1);
  writeln(Hi($1234), ' ', Lo($1234), ' ', Swap($1234));
  Halt(3);
  writeln('not here');
end.
