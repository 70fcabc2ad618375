program SetRanges;
{ Sets whose base type does not start at 0: subranges of integers and
  characters, in variables, records, arrays and parameters, with every set
  operator and comparison. }
type
  Teen = 10..20;
  TeenSet = set of Teen;
  Lower = 'a'..'z';
  LowerSet = set of Lower;
  HighSet = set of 200..255;
  Mid = set of 60..70;
  Holder = record
    tag: Char;
    teens: TeenSet;
    mark: Char;
    letters: LowerSet;
    last: Integer;
  end;
var
  t, u, w: TeenSet;
  l, m: LowerSet;
  h: HighSet;
  md: Mid;
  r: Holder;
  many: array[1..3] of TeenSet;
  i: Integer;
  ch: Char;
  guard: Integer;

procedure ShowTeens(const title: String; s: TeenSet);
var
  k: Integer;
begin
  write(title, ':');
  for k := 0 to 30 do
    if k in s then write(' ', k);
  writeln;
end;

procedure ShowLetters(s: LowerSet);
var
  c: Char;
begin
  write('[');
  for c := 'a' to 'z' do
    if c in s then write(c);
  writeln(']');
end;

procedure AddTeens(var s: TeenSet; const extra: TeenSet);
begin
  s := s + extra;
end;

function Count(s: TeenSet; lo, hi: Integer): Integer;
var
  k, n: Integer;
begin
  n := 0;
  for k := lo to hi do
    if k in s then n := n + 1;
  Count := n;
end;

begin
  guard := 12345;
  t := [10, 13, 20];
  u := [13..17];
  ShowTeens('t', t);
  ShowTeens('u', u);
  ShowTeens('t+u', t + u);
  ShowTeens('t*u', t * u);
  ShowTeens('t-u', t - u);
  ShowTeens('u-t', u - t);
  w := t;
  AddTeens(w, [11, 12]);
  ShowTeens('w', w);
  writeln(Count(w, 0, 30), ' ', Count([15..20], 10, 20), ' ', Count(t + u, 14, 16));
  writeln(t = [10, 13, 20], ' ', t = u, ' ', t <> u, ' ', [13] <= t, ' ', u <= t, ' ', t + u >= u);
  i := 20;
  writeln(i in t, ' ', (i - 1) in t, ' ', 20 in t, ' ', 9 in t, ' ', 21 in t);

  l := ['a', 'e', 'i', 'o', 'u'];
  m := ['a'..'f', 'x'..'z'];
  ShowLetters(l);
  ShowLetters(m);
  ShowLetters(l + m);
  ShowLetters(l * m);
  ShowLetters(m - l);
  ch := 'z';
  writeln(ch in m, ' ', 'z' in l, ' ', Succ('x') in m, ' ', l = ['a', 'e', 'i', 'o', 'u'], ' ', ['y'] <= m);
  for ch := 'a' to 'z' do
    if not (ch in l) then
      if ch in m then write(ch);
  writeln;

  h := [200, 233, 255];
  for i := 190 to 255 do
    if i in h then write(i, ' ');
  writeln(255 in h, ' ', 254 in h);
  md := [60, 65..67, 70];
  for i := 55 to 75 do
    if i in md then write(i, ' ');
  writeln;

  r.tag := '<';
  r.mark := '|';
  r.last := 77;
  r.teens := [12, 19, 20];
  r.letters := ['q', 'z'];
  ShowTeens('r.teens', r.teens);
  ShowLetters(r.letters);
  writeln(r.tag, r.mark, r.last);

  many[1] := [10];
  many[2] := [20];
  many[3] := many[1] + many[2] + [15];
  for i := 1 to 3 do
    ShowTeens('many', many[i]);
  writeln(guard);
end.
