{ Range checks ($R+): values inside the bounds pass every check (array
  indexes of every dimension, open arrays, subranges and enumerations through
  VAR parameters and function results, Chr, Succ, Pred, string indexes and
  narrowing assignments); $R- turns them off again; the last index is out
  of its bounds and ends the program with run-time error 201. }
program RangeCheck;
{$R+}
type
  Digit = 0..9;
  Color = (Red, Green, Blue, White);
  Warm = Red..Green;
  Grid = array[1..3, -2..2] of Integer;
var
  g: Grid;
  i, j, k: Integer;
  d: Digit;
  c: Color;
  w: Warm;
  b: Byte;
  sh: ShortInt;
  wd: Word;
  s: string[5];
  t: string;
  ch: Char;
  v: array[Digit] of Byte;

procedure SetDigit(var x: Digit; value: Integer);
begin
  x := value;
end;

function Half(n: Integer): Digit;
begin
  Half := n div 2;
end;

function Sum(const a: array of Integer): Integer;
var i, total: Integer;
begin
  total := 0;
  for i := 0 to High(a) do total := total + a[i];
  Sum := total;
end;

begin
  for i := 1 to 3 do
    for j := -2 to 2 do g[i, j] := i * 10 + j;
  k := 0;
  for i := 1 to 3 do
    for j := -2 to 2 do k := k + g[i, j];
  WriteLn('grid ', k, ' ', g[3, -2], ' ', g[1, 2]);
  WriteLn('open ', Sum(g[2]));
  SetDigit(d, 9);
  WriteLn('digit ', d, ' ', Half(19));
  c := Green;
  w := c;
  c := Succ(c);
  WriteLn('color ', Ord(w), ' ', Ord(c), ' ', Ord(Pred(c)));
  i := 65;
  ch := Chr(i + 25);
  WriteLn('chr ', ch);
  i := 255;
  b := i;
  i := -128;
  sh := i;
  i := 65535;
  wd := i;
  WriteLn('narrow ', b, ' ', sh, ' ', wd);
  s := 'abc';
  i := 5;
  s[i] := 'x';
  t := 'hello';
  b := 255;
  t[b] := 'y';
  WriteLn('string ', s[1], s[3], ' ', Ord(s[0]), ' ', t[1], t[5]);
  for d := 0 to 9 do v[d] := d * 2;
  WriteLn('digits ', v[9]);
{$R-}
  i := 300;
  b := i;
  WriteLn('unchecked ', b);
{$R+}
  i := 4;
  WriteLn('checked ', g[i, 0]);
  WriteLn('not reached');
end.
