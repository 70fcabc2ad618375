program MendSetBuild;
{ Set constructors with elements that are only known at run time:
  [a, b..c], s + [x], s - [x], x in [a..b], x in [a, b, c], mixed
  constant and variable elements, empty ranges (b > c), sets of small
  numbers, of 0..255 and of characters, built inside loops. }
type
  Small = set of 0..31;
  Byteset = set of 0..255;
var
  s, t: Small;
  bs: Byteset;
  cs: set of Char;
  a, b, c, j: Byte;
  i, n: Integer;
  ch, lo, hi: Char;

procedure ShowSmall(const d: Small);
var
  k: Integer;
begin
  write('[');
  for k := 0 to 31 do
    if k in d then write(' ', k);
  writeln(' ]');
end;

procedure ShowBytes(const d: Byteset);
var
  k, cnt: Integer;
begin
  write('{');
  cnt := 0;
  for k := 0 to 255 do
    if k in d then
    begin
      cnt := cnt + 1;
      if (cnt <= 12) then write(' ', k);
    end;
  writeln(' } count ', cnt);
end;

procedure ShowChars;
var
  x: Char;
begin
  write('<');
  for x := #32 to #126 do
    if x in cs then write(x);
  writeln('>');
end;

function Plus(k: Integer): Byte;
begin
  Plus := k + 1;
end;

begin
  a := 3; b := 7; c := 10;
  s := [a, b..c];
  ShowSmall(s);
  s := [a..b, c, 0, 31];
  ShowSmall(s);
  s := [c..b];
  ShowSmall(s);
  s := [a, c..b, 20];
  ShowSmall(s);
  s := [Byte(a * 2), Plus(b), Byte(b + c)..Byte(b + c + 2)];
  ShowSmall(s);
  s := [b];
  s := s + [a];
  s := s + [c] + [12..14];
  ShowSmall(s);
  s := s - [a];
  s := s - [13];
  ShowSmall(s);
  s := s - [b..c];
  ShowSmall(s);
  t := [1..5] + [a..b] - [4];
  ShowSmall(t);
  t := t * [a..c];
  ShowSmall(t);

  { building sets element by element }
  s := [];
  for j := 0 to 31 do
    if j mod 3 = 0 then s := s + [j];
  ShowSmall(s);
  for j := 0 to 31 do
    if j mod 2 = 0 then s := s - [j];
  ShowSmall(s);
  s := [];
  for j := 1 to 5 do
    s := s + [Byte(j * j mod 32), Byte(j + 20)..Byte(j + 21)];
  ShowSmall(s);

  { membership in constructed sets }
  n := 0;
  for i := -2 to 35 do
  begin
    if i in [a..b] then n := n + 1;
    if i in [a, b, c] then n := n + 100;
    if i in [a..b, Byte(c + 5)..Byte(c + 8)] then n := n + 10000;
  end;
  writeln('membership: ', n);
  for i := 0 to 12 do
    write(Ord(i in [a..b]), Ord(i in [b, c]), Ord((i in [a..c]) and not (i in [b])), ' ');
  writeln;

  { sets of 0..255 }
  a := 100; b := 200; c := 255;
  bs := [a..b, c, 0];
  ShowBytes(bs);
  bs := bs - [a + 1..b - 1];
  ShowBytes(bs);
  bs := bs + [c - 5..c] - [b];
  ShowBytes(bs);
  writeln(c in bs, ' ', b in bs, ' ', (c - 1) in bs, ' ', 150 in bs);

  { sets of characters }
  lo := 'c'; hi := 'h';
  cs := [lo..hi, 'x', 'A'..'C'];
  ShowChars;
  ch := 'z';
  cs := cs + [ch, Chr(Ord(ch) - 2)] - [Succ(lo)];
  ShowChars;
  cs := [];
  for ch := 'a' to 'z' do
    if ch in ['a', 'e', 'i', 'o', 'u'] then cs := cs + [ch, UpCase(ch)];
  ShowChars;
  n := 0;
  for ch := 'A' to 'z' do
    if ch in [lo..hi, Chr(Ord(lo) - 32)..Chr(Ord(hi) - 32)] then n := n + 1;
  writeln('letters in ranges: ', n);
end.
