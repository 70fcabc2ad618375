program OwnSysNames;
{ A program's own routines named like routines of the system unit and
  built-ins hide them: the own one runs even where the arguments would also
  fit the system's (Pos, Copy, Delete, Sqrt, Write), and an own routine whose
  arguments fit the system's only in part is taken as it is (Move of a
  record, Frac returning a record). Own types, variables and constants named
  like system ones (Text, Count, MaxInt, Beep) work as well. }
type
  Point = record x, y: Integer end;
  Fraction = record x, y: Integer end;
  Text = record Line: string[40]; Length: Integer end;

const
  MaxInt = 99;

var
  p: Point;
  q: Fraction;
  s: string;
  r: Real;
  n, Count: Integer;
  t: Text;
  log: string;

function Pos(const sub, s: string): Integer;
begin
  Pos := 1000 + System.Length(s) * 10 + System.Length(sub);
end;

function Copy(const s: string; index, count: Integer): string;
begin
  Copy := '<copy ' + s + '>';
end;

procedure Delete(var s: string; index, count: Integer);
begin
  s := 'deleted';
end;

function Sqrt(x: Real): Real;
begin
  Sqrt := x * 100;
end;

function Frac(a, b: Integer): Fraction;
var f: Fraction;
begin
  f.x := a;
  f.y := b;
  Frac := f;
end;

procedure Write(const s: string);
begin
  log := log + '[' + s + ']';
end;

procedure Write(var a: Integer);
begin
  a := a + 1;
  log := log + '{int}';
end;

procedure Move(var q: Point; dx, dy: Integer);
begin
  q.x := q.x + dx;
  q.y := q.y + dy;
end;

procedure Beep;
begin
  WriteLn('own beep');
end;

function Abs(x: Integer): string;
begin
  if x < 0 then Abs := 'minus' else Abs := 'plus';
end;

begin
  s := 'abcdef';
  WriteLn(Pos('cd', s), ' ', Pos('x', 'yz'));
  WriteLn(Copy(s, 2, 3), ' ', Copy('q', 1, 1));
  Delete(s, 1, 2);
  WriteLn(s);
  r := Sqrt(4);
  WriteLn(r:0:1, ' ', Sqrt(2.5):0:1);
  q := Frac(3, 4);
  WriteLn(q.x, '/', q.y, ' ', Frac(5, 6).y, ' ', Frac(7, 8).x + 1);
  log := '';
  Write('hello');
  n := 41;
  Write(n);
  Write('n=');
  WriteLn(log, ' ', n);
  p.x := 1;
  p.y := 2;
  Move(p, 5, -6);
  WriteLn(p.x, ' ', p.y);
  Beep;
  WriteLn(Abs(-3), ' ', Abs(3), ' ', MaxInt);
  Count := 12;
  Inc(Count, MaxInt);
  WriteLn(Count);
  t.Line := 'text record';
  t.Length := System.Length(t.Line);
  WriteLn(t.Line, ' ', t.Length);
  { the system's routines stay reachable by their unit's name }
  WriteLn(System.Pos('cd', 'abcdef'), ' ', System.Copy('abcdef', 2, 3), ' ',
    System.Sqrt(16.0):0:1, ' ', System.Abs(-7), ' ', System.MaxLongInt);
  System.Write('system write');
  System.WriteLn;
end.
