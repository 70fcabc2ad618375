program BigNum;
{ Arbitrary-precision arithmetic on arrays of decimal digits: factorials
  up to 50!, powers of two up to 2^200, and Fibonacci numbers, printed
  with their digit counts. Uses div and mod by 10 and by 10000. }
const
  MaxDigits = 400;
type
  Big = record
    len: Integer;
    d: array[1..MaxDigits] of Integer;  { least significant first }
  end;
var
  a, b, c: Big;
  i: Integer;

procedure SetSmall(var x: Big; v: Integer);
begin
  x.len := 0;
  repeat
    x.len := x.len + 1;
    x.d[x.len] := v mod 10;
    v := v div 10;
  until v = 0;
end;

procedure MulSmall(var x: Big; m: Integer);
var
  k, carry, t: Integer;
begin
  carry := 0;
  for k := 1 to x.len do
  begin
    t := x.d[k] * m + carry;
    x.d[k] := t mod 10;
    carry := t div 10;
  end;
  while carry > 0 do
  begin
    x.len := x.len + 1;
    x.d[x.len] := carry mod 10;
    carry := carry div 10;
  end;
end;

procedure Add(const x, y: Big; var r: Big);
var
  k, carry, t, n: Integer;
begin
  n := x.len;
  if y.len > n then n := y.len;
  carry := 0;
  for k := 1 to n do
  begin
    t := carry;
    if k <= x.len then t := t + x.d[k];
    if k <= y.len then t := t + y.d[k];
    r.d[k] := t mod 10;
    carry := t div 10;
  end;
  r.len := n;
  if carry > 0 then
  begin
    r.len := n + 1;
    r.d[r.len] := carry;
  end;
end;

procedure Print(const x: Big);
var
  k: Integer;
begin
  for k := x.len downto 1 do
    write(x.d[k]);
  writeln(' (', x.len, ' digits)');
end;

function ModSmall(const x: Big; m: Integer): Integer;
var
  k, r: Integer;
begin
  r := 0;
  for k := x.len downto 1 do
    r := (r * 10 + x.d[k]) mod m;
  ModSmall := r;
end;

begin
  SetSmall(a, 1);
  for i := 1 to 50 do
  begin
    MulSmall(a, i);
    if (i = 10) or (i = 25) or (i = 50) then
    begin
      write(i, '! = ');
      Print(a);
    end;
  end;
  writeln('50! mod 10007 = ', ModSmall(a, 10007));
  SetSmall(a, 1);
  for i := 1 to 200 do
    MulSmall(a, 2);
  write('2^200 = ');
  Print(a);
  SetSmall(a, 0);
  SetSmall(b, 1);
  for i := 2 to 300 do
  begin
    Add(a, b, c);
    a := b;
    b := c;
  end;
  write('fib(300) = ');
  Print(b);
  SetSmall(a, 9999);
  MulSmall(a, 10000);
  MulSmall(a, 10000);
  Print(a);
end.
