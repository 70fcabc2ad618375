{ A unit used by usemath.pas; run it through its user:
  ./run.sh examples/usemath.pas }
unit MathUtil;

interface

function Gcd(a, b: Integer): Integer;
function Lcm(a, b: Integer): Integer;
function IsPrime(n: Integer): Boolean;
function Power(base, exponent: Integer): Integer;
function Fib(n: Integer): Integer;

implementation

function Gcd(a, b: Integer): Integer;
var
  t: Integer;
begin
  a := Abs(a);
  b := Abs(b);
  while b <> 0 do
  begin
    t := a mod b;
    a := b;
    b := t;
  end;
  Gcd := a;
end;

function Lcm(a, b: Integer): Integer;
begin
  if (a = 0) or (b = 0) then
    Lcm := 0
  else
    Lcm := Abs(a div Gcd(a, b) * b);
end;

function IsPrime(n: Integer): Boolean;
var
  d: Integer;
begin
  IsPrime := False;
  if n < 2 then exit;
  d := 2;
  while d * d <= n do
  begin
    if n mod d = 0 then exit;
    d := d + 1;
  end;
  IsPrime := True;
end;

function Power(base, exponent: Integer): Integer;
var
  r: Integer;
begin
  r := 1;
  while exponent > 0 do
  begin
    if Odd(exponent) then r := r * base;
    exponent := exponent shr 1;
    if exponent > 0 then
      base := base * base;
  end;
  Power := r;
end;

function Fib(n: Integer): Integer;
var
  a, b, t, i: Integer;
begin
  a := 0;
  b := 1;
  for i := 1 to n do
  begin
    t := a + b;
    a := b;
    b := t;
  end;
  Fib := a;
end;

end.
