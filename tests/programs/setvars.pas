program SetVars;
{ Set constructors whose elements and ranges are variables or expressions,
  include/exclude by union and difference, sets as parameters and results. }
type
  Small = set of 0..63;
var
  s, t: Small;
  i, lo, hi: Integer;
  c, first, last: Char;
  cs: set of Char;

procedure Show(d: Small);
var
  k: Integer;
begin
  write('[');
  for k := 0 to 63 do
    if k in d then write(' ', k);
  writeln(' ]');
end;

function Multiples(n: Integer): Small;
var
  r: Small;
  k: Integer;
begin
  r := [];
  k := 0;
  while k <= 63 do
  begin
    r := r + [k];
    k := k + n;
  end;
  Multiples := r;
end;

begin
  s := [];
  for i := 1 to 10 do
    s := s + [i * i mod 64];
  Show(s);
  lo := 20;
  hi := 25;
  t := [lo..hi, hi * 2, 1];
  Show(t);
  t := t - [lo + 1, hi - 1];
  Show(t);
  Show(Multiples(7));
  Show(Multiples(10) * Multiples(15));
  i := 5;
  t := [i - 1 .. i + 1];
  Show(t);
  writeln(i in t, ' ', (i + 2) in t, ' ', i in [i], ' ', i in [i + 1 .. i + 3]);

  first := 'c';
  last := 'g';
  cs := [first..last, 'x'];
  for c := 'a' to 'z' do
    if c in cs then write(c);
  writeln;
  c := 'q';
  cs := cs + [c, Succ(c)] - [first];
  for c := 'a' to 'z' do
    if c in cs then write(c);
  writeln;
end.
