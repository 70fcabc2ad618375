program Compare;
{ Relational operators on integers (signed, including negative values),
  bytes, characters, booleans, reals and strings. }
var
  a, b: Integer;
  x, y: Byte;
  c, d: Char;
  s, t: String;
  r1, r2: Double;
  p, q: Boolean;

procedure Rel(a, b: Integer);
begin
  writeln(a, ' ', b, ': ', a = b, ' ', a <> b, ' ', a < b, ' ', a <= b, ' ', a > b, ' ', a >= b);
end;

procedure SRel(const a, b: String);
begin
  writeln('''', a, ''' ''', b, ''': ', a = b, ' ', a <> b, ' ', a < b, ' ', a <= b, ' ', a > b, ' ', a >= b);
end;

begin
  Rel(1, 2);
  Rel(2, 1);
  Rel(3, 3);
  Rel(-1, 1);
  Rel(-2147483647, 2147483647);
  Rel(-5, -6);

  x := 200;
  y := 100;
  writeln('bytes: ', x > y, ' ', x < y, ' ', x = 200);
  c := 'a';
  d := 'B';
  writeln('chars: ', c > d, ' ', c = 'a', ' ', d <= 'Z', ' ', c <> d);
  r1 := 1.5;
  r2 := -2.25;
  writeln('reals: ', r1 > r2, ' ', r1 < r2, ' ', r1 = 1.5, ' ', r2 <= -2.25, ' ', r1 >= 2);
  p := True;
  q := False;
  writeln('booleans: ', p > q, ' ', p = q, ' ', q < p, ' ', p <> q);

  SRel('abc', 'abd');
  SRel('abc', 'abc');
  SRel('abc', 'ab');
  SRel('', 'a');
  SRel('Z', 'a');
  s := 'hello';
  t := 'hello world';
  writeln(s < t, ' ', s = Copy(t, 1, 5), ' ', s + ' world' = t);
  writeln(s[1] = 'h', ' ', t[6] = ' ');

  a := 10;
  b := 20;
  if a < b then writeln('a < b');
  if not (a >= b) then writeln('not a >= b');
  if (a <> b) and (a + 10 = b) then writeln('a + 10 = b');
end.
