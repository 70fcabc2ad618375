program MendRealParams;
{ Single, Double and Extended values passed by value: alone, several in a
  row, mixed with integer, char and byte parameters on either side,
  from constants, variables, integer expressions and real expressions,
  results of real functions passed on, nested routines reaching real
  parameters of their parent, and changes to a parameter staying local. }
var
  s1, s2: Single;
  d1: Double;
  e1, e2: Extended;
  i: Integer;

function SumS(a, b: Single): Double;
begin
  SumS := a + b;
end;

function SumE(a, b: Extended): Extended;
begin
  SumE := a + b;
end;

function Mixed(n: Integer; a: Single; c: Char; b: Extended; k: Byte; d: Double): Double;
begin
  Mixed := n + a * 10 + Ord(c) + b * 100 + k + d * 1000;
end;

function Scale(x: Extended; f: Integer): Extended;
begin
  x := x * f;
  Scale := x;
end;

function Half(x: Single): Single;
begin
  Half := x / 2;
end;

function Outer(a: Single; b: Extended): Double;

  function Inner(k: Integer): Double;
  begin
    Inner := a * k + b;
  end;

begin
  Outer := Inner(1) + Inner(2) * 10;
end;

function Poly(x: Extended; n: Integer): Extended;
begin
  if n = 0 then Poly := 1
  else Poly := x * Poly(x, n - 1) + n;
end;

procedure Show(const s: String; v: Double);
begin
  writeln(s, ' ', v:0:5);
end;

begin
  s1 := 1.25; s2 := -0.5;
  d1 := 3.125;
  e1 := 1000.0625; e2 := -2.5;
  Show('SumS', SumS(s1, s2));
  Show('SumS const', SumS(0.75, 2));
  Show('SumS expr', SumS(s1 * 2, s2 - d1));
  Show('SumE', SumE(e1, e2));
  Show('SumE mixed', SumE(s1, d1));
  Show('SumE int', SumE(7, 3 * 4));
  Show('Mixed', Mixed(1, s1, 'A', e2, 200, d1));
  Show('Mixed expr', Mixed(2 * 3, s1 + s2, Chr(66), e1 / 10, 7, -d1));
  e2 := 4.5;
  Show('Scale', Scale(e2, 3));
  Show('Scale kept', e2);
  Show('Half', Half(s1));
  Show('Half nested', Half(Half(Half(100))));
  Show('SumS halves', SumS(Half(s1), Half(s2)));
  Show('SumE results', SumE(Scale(1.5, 4), SumE(Half(3), SumS(1, 2))));
  Show('Outer', Outer(s1, e1));
  Show('Poly', Poly(1.5, 4));
  for i := 1 to 3 do
    Show('loop', Mixed(i, i / 4, Chr(48 + i), i * 1.5, i, i / 8));
end.
