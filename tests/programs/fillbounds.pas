program FillBounds;
{ FOR loops with variable bounds that set array elements to a constant. }
var
  a: array[1..20] of Longint;
  b: array[-5..5] of Byte;
  w: array[0..9] of Word;
  i, lo, hi, n: Longint;

procedure Show;
var
  k: Longint;
begin
  for k := 1 to 20 do Write(a[k], ' ');
  WriteLn;
end;

procedure Local(m: Longint);
var
  x: array[0..15] of Byte;
  k, top: Longint;
begin
  top := m;
  for k := 0 to 15 do x[k] := k;
  for k := 3 to top do x[k] := 99;
  for k := top downto 1 do x[k] := x[k];
  for k := 0 to 15 do Write(x[k], ' ');
  WriteLn(k);
end;

begin
  for i := 1 to 20 do a[i] := i;
  n := 7;
  for i := 1 to n do a[i] := -1;
  Show; WriteLn(i);
  lo := 10; hi := 12;
  for i := lo to hi do a[i] := 5;
  Show; WriteLn(i);
  for i := hi downto lo - 0 do a[i] := 6;
  for i := 15 downto lo do a[i] := 8;
  Show; WriteLn(i);
  for i := hi to lo do a[i] := 0;
  Show;
  for i := lo downto hi do a[i] := 0;
  Show;
  hi := 20;
  for i := lo to hi do a[i] := 2147483647;
  Show;
  lo := -5; hi := 5;
  for i := lo to hi do b[i] := 200;
  hi := -1;
  for i := lo to hi do b[i] := 1;
  for i := -5 to 5 do Write(b[i], ' ');
  WriteLn(i);
  n := 9;
  for i := 0 to n do w[i] := 65535;
  n := 4;
  for i := n downto 2 do w[i] := 3;
  for i := 0 to 9 do Write(w[i], ' ');
  WriteLn(i);
  Local(10);
  Local(2);
  Local(0);
end.
