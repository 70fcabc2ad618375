program MendForBounds;
{ for loops whose start lies beyond the limit run their body zero times:
  to and downto, bounds from constants, variables and expressions, byte,
  char, shortint and word control variables, bounds at the limits of the
  control variable's type, and loops that run exactly once at a limit. }
const
  Lo = 10;
  Hi = 3;
var
  i, n, m, count: Integer;
  b, bl, bh: Byte;
  c, cl, ch: Char;
  si: ShortInt;
  w: Word;

procedure Report(const what: String; k: Integer);
begin
  writeln(what, ': ', k);
end;

function Ten: Integer;
begin
  Ten := 10;
end;

begin
  { integer bounds }
  count := 0;
  for i := Lo to Hi do count := count + 1;
  Report('const to', count);
  count := 0;
  for i := Hi downto Lo do count := count + 1;
  Report('const downto', count);
  n := 10; m := 3;
  count := 0;
  for i := n to m do count := count + 1;
  Report('var to', count);
  count := 0;
  for i := m downto n do count := count + 1;
  Report('var downto', count);
  count := 0;
  for i := n to 3 do count := count + 1;
  Report('var-const to', count);
  count := 0;
  for i := 3 downto n do count := count + 1;
  Report('const-var downto', count);
  count := 0;
  for i := Ten to m * 2 do count := count + 1;
  Report('call-expr to', count);
  count := 0;
  for i := m - 5 downto Ten - 6 do count := count + 1;
  Report('expr downto', count);
  count := 0;
  for i := 0 to -1 do count := count + 1;
  Report('0 to -1', count);
  count := 0;
  for i := -1 downto 0 do count := count + 1;
  Report('-1 downto 0', count);
  n := 2147483647; m := -2147483647 - 1;
  count := 0;
  for i := n to m do count := count + 1;
  Report('maxint to minint', count);
  count := 0;
  for i := m downto n do count := count + 1;
  Report('minint downto maxint', count);
  count := 0;
  for i := n to n do count := count + 1;
  Report('maxint to maxint', count);
  count := 0;
  for i := m downto m do count := count + 1;
  Report('minint downto minint', count);
  count := 0;
  for i := 2147483640 to 2147483647 do count := count + 1;
  Report('up to maxint', count);
  count := 0;
  for i := -2147483641 downto -2147483647 - 1 do count := count + 1;
  Report('down to minint', count);

  { byte control variable }
  count := 0;
  for b := 200 to 100 do count := count + 1;
  Report('byte const to', count);
  count := 0;
  for b := 100 downto 200 do count := count + 1;
  Report('byte const downto', count);
  bl := 255; bh := 0;
  count := 0;
  for b := bl to bh do count := count + 1;
  Report('byte 255 to 0', count);
  count := 0;
  for b := bh downto bl do count := count + 1;
  Report('byte 0 downto 255', count);
  count := 0;
  for b := 255 to 255 do count := count + 1;
  Report('byte 255 to 255', count);
  count := 0;
  for b := 0 downto 0 do count := count + 1;
  Report('byte 0 downto 0', count);
  count := 0;
  for b := 250 to bl do count := count + b - 249;
  Report('byte 250 to 255 sum', count);
  count := 0;
  for b := 5 downto bh do count := count + b + 1;
  Report('byte 5 downto 0 sum', count);
  bl := 1;
  count := 0;
  for b := bl to bh do count := count + 1;
  Report('byte 1 to 0', count);
  count := 0;
  for b := bh downto bl do count := count + 1;
  Report('byte 0 downto 1', count);
  count := 0;
  for b := 0 to bh do count := count + 1;
  Report('byte 0 to 0', count);

  { char control variable }
  count := 0;
  for c := 'z' to 'a' do count := count + 1;
  Report('char const to', count);
  count := 0;
  for c := 'a' downto 'z' do count := count + 1;
  Report('char const downto', count);
  cl := #255; ch := #0;
  count := 0;
  for c := cl to ch do count := count + 1;
  Report('char #255 to #0', count);
  count := 0;
  for c := ch downto cl do count := count + 1;
  Report('char #0 downto #255', count);
  count := 0;
  for c := #250 to cl do count := count + 1;
  Report('char #250 to #255', count);
  count := 0;
  for c := #3 downto ch do count := count + 1;
  Report('char #3 downto #0', count);
  cl := 'q'; ch := 'p';
  count := 0;
  for c := cl to ch do count := count + 1;
  Report('char q to p', count);
  count := 0;
  for c := ch downto cl do count := count + 1;
  Report('char p downto q', count);

  { shortint and word control variables at their limits }
  count := 0;
  for si := 127 downto -128 do count := count + 1;
  Report('shortint 127 downto -128', count);
  count := 0;
  for si := 127 to -128 do count := count + 1;
  Report('shortint 127 to -128', count);
  count := 0;
  for si := -128 downto 127 do count := count + 1;
  Report('shortint -128 downto 127', count);
  count := 0;
  for w := 65535 to 0 do count := count + 1;
  Report('word 65535 to 0', count);
  count := 0;
  for w := 65530 to 65535 do count := count + 1;
  Report('word 65530 to 65535', count);
  count := 0;
  for w := 0 downto 65535 do count := count + 1;
  Report('word 0 downto 65535', count);

  { the body is skipped, but what follows the loop still runs }
  n := 5;
  for i := n + 1 to n do writeln('never');
  writeln('after the loops');
end.
