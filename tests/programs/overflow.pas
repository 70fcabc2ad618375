{ Overflow checks ($Q+): results that fit pass every check (+, -, *,
  negation, Abs, Sqr, Inc and Dec at byte, word, small and 32-bit sizes);
  $Q- lets a result wrap around; the last sum does not fit in 32 bits and
  ends the program with run-time error 215. }
program Overflow;
{$Q+}
var
  i, j, k: Integer;
  b: Byte;
  w: Word;
  sh: ShortInt;
  sm: SmallInt;
begin
  i := 2147483600;
  j := 47;
  k := i + j;
  WriteLn('add ', k, ' ', -2147483600 - j - 1);
  i := -2147483647;
  WriteLn('sub ', i - 1, ' ', -i, ' ', Abs(i));
  i := 46340;
  WriteLn('mul ', i * i, ' ', Sqr(-i), ' ', i * 46341, ' ', i * -46341);
  b := 254; Inc(b);
  w := 1; Dec(w);
  sh := -127; Dec(sh);
  sm := 32766; Inc(sm);
  WriteLn('incdec ', b, ' ', w, ' ', sh, ' ', sm);
  b := 200; Inc(b, 55); Dec(b, 255);
  w := 65000; Inc(w, 535);
  WriteLn('amounts ', b, ' ', w);
  i := 2147483600; Inc(i, 47); Dec(i, 2147483647); Dec(i, 2147483647); Dec(i);
  WriteLn('inc32 ', i);
{$Q-}
  i := 2147483647;
  Inc(i);
  b := 255;
  Inc(b);
  WriteLn('unchecked ', i, ' ', b, ' ', 2147483647 + j);
{$Q+}
  i := 2147483647;
  WriteLn('checked ', i + j);
  WriteLn('not reached');
end.
