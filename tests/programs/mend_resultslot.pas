program MendResultSlot;
{ A function's result lives in one slot however often it is assigned:
  results of ordinal, char, boolean, enumeration, pointer and real types
  assigned several times, with string, set and real temporaries created
  between the assignments and after the last one, and assignments made
  only in some branches. }
type
  Color = (Red, Green, Blue);
  PInt = ^Integer;
var
  s: String;
  i: Integer;
  g: Integer;

function Count(const t: String): Integer;
var
  u: String;
begin
  Count := 1;
  if Length(t + 'abc') > 5 then
    Count := 2;
  u := t + t + '!';
  if Pos('x', u + t) > 0 then
    Count := Length(u) * 10;
  u := u + u;
  s := u + 'tail';
end;

function FirstBig(const t: String): Char;
begin
  FirstBig := '?';
  if Length(t + t) > 4 then
    FirstBig := t[1];
  if Copy(t + 'zz', 1, 2) = 'ab' then
    FirstBig := 'A';
  s := t + '-' + t;
end;

function Contains(const t: String; c: Char): Boolean;
begin
  Contains := False;
  s := '[' + t + ']';
  if Pos(c, t + '') > 0 then
    Contains := True;
  s := s + s;
end;

function Pick(k: Integer): Color;
var
  u: String;
begin
  Pick := Red;
  u := 'k:' + Chr(Ord('0') + k);
  if k > 1 then Pick := Green;
  u := u + u + u;
  if k > 2 then Pick := Blue;
  s := u + '.';
end;

function Where(k: Integer): PInt;
begin
  Where := nil;
  s := 'w:' + Chr(Ord('a') + k) + 'w';
  if k > 0 then Where := @g;
  s := s + s;
end;

function Mean(const t: String; x, y: Double): Double;
var
  u: String;
begin
  Mean := 0.0;
  u := t + '*';
  Mean := (x + y) / 2;
  u := u + u + t;
  if Length(u) > 6 then
    Mean := (x * y) / Length(u);
  s := u;
end;

function Steps(n: Integer): Integer;
var
  k: Integer;
  u: String;
begin
  Steps := 0;
  u := '';
  for k := 1 to n do
  begin
    u := u + Chr(Ord('a') + k - 1);
    Steps := k * 100 + Length(u + u);
  end;
  s := u;
end;

begin
  writeln(Count('ab'), ' ', s);
  writeln(Count('abcd'), ' ', s);
  writeln(Count('xyz'), ' ', s);
  writeln(FirstBig('q'), ' ', FirstBig('qrs'), ' ', FirstBig('abc'), ' ', s);
  writeln(Contains('hello', 'l'), ' ', Contains('hello', 'z'), ' ', s);
  for i := 0 to 3 do
    write(Ord(Pick(i)), ' ');
  writeln(s);
  g := 42;
  writeln(Where(0) = nil, ' ', Where(2) = nil, ' ', Where(3)^, ' ', s);
  writeln(Mean('ab', 1.0, 2.0):0:3, ' ', Mean('abcdef', 3.0, 4.0):0:3, ' ', s);
  writeln(Steps(0), ' ', Steps(1), ' ', Steps(5), ' ', s);
end.
