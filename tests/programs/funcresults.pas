program FuncResults;
{ Functions returning strings, records, arrays, reals, chars and booleans;
  results used directly in expressions, as arguments and in assignments;
  the result variable assigned more than once. }
type
  Point = record
    x, y: Integer;
  end;
  Triple = array[1..3] of Integer;
var
  p, q: Point;
  t: Triple;
  s: String;

function MakePoint(x, y: Integer): Point;
var
  r: Point;
begin
  r.x := x;
  r.y := y;
  MakePoint := r;
end;

function AddPoints(const a, b: Point): Point;
begin
  AddPoints := MakePoint(a.x + b.x, a.y + b.y);
end;

function PointStr(const a: Point): String;
var
  sx, sy: String;
begin
  Str(a.x, sx);
  Str(a.y, sy);
  PointStr := '(' + sx + ', ' + sy + ')';
end;

function Numbers(start: Integer): Triple;
var
  r: Triple;
  k: Integer;
begin
  for k := 1 to 3 do
    r[k] := start * k;
  Numbers := r;
end;

function Greeting(const name: String; polite: Boolean): String;
begin
  Greeting := 'Hi';
  if polite then
    Greeting := 'Good day';
end;

function Initial(const name: String): Char;
begin
  Initial := name[1];
end;

function Average(a, b, c: Integer): Double;
begin
  Average := (a + b + c) / 3;
end;

function Positive(x: Integer): Boolean;
begin
  Positive := x > 0;
end;

function Pad(const s: String; n: Integer): String;
var
  r: String;
begin
  r := s;
  while Length(r) < n do
    r := r + '.';
  Pad := r;
end;

begin
  p := MakePoint(3, 4);
  q := AddPoints(p, MakePoint(10, 20));
  writeln(PointStr(p), ' + (10, 20) = ', PointStr(q));
  writeln(MakePoint(7, 8).x + MakePoint(1, 2).y);
  writeln(PointStr(AddPoints(AddPoints(p, p), q)));

  t := Numbers(5);
  writeln(t[1], ' ', t[2], ' ', t[3]);

  s := Greeting('Ann', False) + ', ' + Greeting('Bob', True);
  writeln(s);
  writeln(Initial('Zebra'), Initial(Greeting('x', True)));
  writeln(Average(1, 2, 4):0:4, ' ', Average(-3, 0, 3):0:1);
  writeln(Positive(5), ' ', Positive(-5), ' ', Positive(5) and not Positive(0));
  writeln('[', Pad('abc', 8), '] [', Pad('longer text', 4), ']');
  writeln(Length(Pad('', 12)), ' ', Pad(Greeting('', False), 5));
end.
