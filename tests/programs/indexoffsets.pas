program IndexOffsets;
{ Array elements whose index is a variable plus or minus a constant: one-
  and two-dimensional arrays with negative, zero and positive low bounds,
  elements of 1, 2, 4, 8 and 24 bytes, strings, open array and VAR
  parameters, arrays reached through pointers and WITH, reads and writes. }
type
  TRec = record
    Key: Longint;
    Name: string[15];
    Tag: Longint;
  end;
  TGrid = array[-2..3, 1..4] of Longint;
  PArr = ^TArr;
  TArr = array[0..9] of Word;
var
  a: array[-5..5] of Longint;
  b: array[1..10] of Byte;
  d: array[0..7] of Double;
  r: array[1..5] of TRec;
  g: TGrid;
  p: PArr;
  s: string;
  i, j, k, sum: Longint;

function SumShifted(const x: array of Longint; shift: Longint): Longint;
var
  m, t: Longint;
begin
  t := 0;
  for m := 0 to High(x) - shift do t := t + x[m + shift] * (m + 1);
  SumShifted := t;
end;

procedure Rotate(var x: array of Longint);
var
  m, first: Longint;
begin
  first := x[0];
  for m := 0 to High(x) - 1 do x[m] := x[m + 1];
  x[High(x)] := first;
end;

begin
  for i := -5 to 5 do a[i] := i * 100;
  sum := 0;
  for i := -4 to 4 do sum := sum + a[i - 1] * 3 + a[i + 1] - a[1 + i] * 2 + a[(i + 1) - 1];
  WriteLn('a ', sum);
  for i := -5 to 4 do a[i + 1] := a[i] + 7;
  for i := 5 downto -4 do a[i - 1] := a[i - 1] + a[i];
  sum := 0;
  for i := -5 to 5 do sum := sum * 2 + a[i];
  WriteLn('a written ', sum);
  for i := 1 to 10 do b[i] := i * 20;
  sum := 0;
  for i := 2 to 9 do sum := sum + b[i + 1] - b[i - 1];
  WriteLn('b ', sum);
  for i := 0 to 7 do d[i] := i / 4;
  for i := 1 to 6 do d[i - 1] := d[i + 1] + d[i - 1];
  for i := 0 to 7 do Write(d[i]:0:2, ' ');
  WriteLn;
  for i := 1 to 5 do
  begin
    r[i].Key := i * i;
    r[i].Name := Chr(Ord('a') + i);
    r[i].Tag := -i;
  end;
  for i := 1 to 4 do
  begin
    r[i + 1].Key := r[i + 1].Key + r[i].Key;
    with r[i + 1] do Tag := Tag + Key;
  end;
  for i := 2 to 5 do Write(r[i - 1].Key, ' ', r[i - 1].Name, ' ', r[i].Tag, ' ');
  WriteLn;
  for i := -2 to 3 do
    for j := 1 to 4 do g[i, j] := i * 10 + j;
  sum := 0;
  for i := -1 to 2 do
    for j := 2 to 3 do sum := sum + g[i + 1, j - 1] * g[i - 1, j + 1];
  WriteLn('grid ', sum);
  New(p);
  for i := 0 to 9 do p^[i] := 65535 - i;
  sum := 0;
  for i := 1 to 8 do sum := sum + p^[i - 1] - p^[i + 1];
  WriteLn('pointer ', sum);
  Dispose(p);
  s := 'abcdefghij';
  k := 0;
  for i := 2 to Length(s) - 1 do k := k + Ord(s[i + 1]) - Ord(s[i - 1]);
  WriteLn('string ', k, ' ', s[Length(s) - 2]);
  WriteLn('open ', SumShifted(a, 0), ' ', SumShifted(a, 3), ' ', SumShifted(a, 10));
  Rotate(a);
  for i := -5 to 5 do Write(a[i], ' ');
  WriteLn;
end.
