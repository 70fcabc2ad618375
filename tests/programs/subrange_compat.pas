program SubrangeCompat;
{ Enumeration subranges and their host type, sets of a subrange and sets of
  its host type, integer and character subranges: assigned, passed and
  compared in both directions. Locals sit on a stack filled with garbage
  first, so that a value read wider than it is shows. }
type
  Color = (Red, Pink, Green, Blue, Black);
  Warm = Pink..Green;
  Pair = record
    a, b: Warm;
    c: Color;
  end;
  ColorSet = set of Color;
  WarmSet = set of Warm;
  Big = (e0, e1, e2, e3, e4, e5, e6, e7, e8, e9, e10, e11, e12, e13, e14, e15, e16, e17, e18, e19);
  Mid = e5..e9;
  BigSet = set of Big;
  MidSet = set of Mid;
  Letters = 'a'..'z';
  LetterSet = set of Letters;
  CharSet = set of char;
  Digit = 0..9;
  DigitSet = set of Digit;
  ByteSet = set of byte;
  Percent = 0..100;

var
  gc: Color;
  gw: Warm;
  gp: Pair;
  ws: WarmSet;
  cs: ColorSet;

procedure Scribble;
var
  junk: array[1..64] of integer;
  k: integer;
begin
  for k := 1 to 64 do junk[k] := -1;
  if junk[1] = 0 then writeln('never');
end;

function Name(c: Color): string;
begin
  case c of
    Red: Name := 'red';
    Pink: Name := 'pink';
    Green: Name := 'green';
    Blue: Name := 'blue';
    Black: Name := 'black';
  end;
end;

function Warmer(w: Warm): Color;
begin
  if w = Green then Warmer := Pink else Warmer := succ(w);
end;

function Clip(c: Color): Warm;
begin
  if c < Pink then Clip := Pink
  else if c > Green then Clip := Green
  else Clip := c;
end;

procedure ShowColors(s: ColorSet);
var c: Color;
begin
  for c := Red to Black do if c in s then write(Name(c), ' ');
  writeln;
end;

procedure ShowWarm(const s: WarmSet);
var w: Warm;
begin
  for w := Pink to Green do if w in s then write(Name(w), ' ');
  writeln;
end;

procedure ShowBig(s: BigSet);
var e: Big;
begin
  for e := e0 to e19 do if e in s then write(ord(e), ' ');
  writeln;
end;

procedure ShowChars(s: CharSet);
var c: char;
begin
  for c := #0 to #255 do if c in s then write(c);
  writeln;
end;

procedure ShowLetters(s: LetterSet);
var c: char;
begin
  for c := 'a' to 'z' do if c in s then write(c);
  writeln;
end;

procedure ShowBytes(const s: ByteSet);
var k: integer;
begin
  for k := 0 to 255 do if k in s then write(k, ' ');
  writeln;
end;

procedure Enumerations;
var
  c1, c2: Color;
  w1, w2: Warm;
  p: Pair;
  s1: ColorSet;
  s2: WarmSet;
begin
  c1 := Green;
  w1 := c1;
  c2 := w1;
  writeln(Name(w1), ' ', Name(c2), ' ', ord(w1), ' ', ord(c2));
  w2 := Pink;
  c1 := w2;
  writeln(Name(c1), ' ', c1 = w2, ' ', w2 = c1, ' ', c1 < w1, ' ', w1 <> c2);
  p.a := Pink;
  p.b := succ(p.a);
  p.c := p.b;
  writeln(Name(p.a), ' ', Name(p.b), ' ', Name(p.c));
  p.a := pred(p.b);
  p.c := succ(p.a);
  p.b := p.c;
  writeln(Name(p.a), ' ', Name(p.b), ' ', Name(p.c));
  writeln(Name(Warmer(Pink)), ' ', Name(Warmer(w1)), ' ', Name(Clip(Black)), ' ', Name(Clip(Red)), ' ', Name(Clip(w2)));
  w1 := Clip(Blue);
  c1 := Clip(Pink);
  writeln(Name(w1), ' ', Name(c1));
  gp := p;
  gc := gp.b;
  gw := gc;
  writeln(Name(gc), ' ', Name(gw));
  for w1 := Pink to Green do write(Name(w1), ' ');
  for c1 := w2 to Blue do write(ord(c1), ' ');
  writeln;
  w1 := Green;
  case w1 of
    Pink: writeln('case pink');
    Green: writeln('case green');
  end;

  s1 := [Pink, Green];
  s2 := s1;
  ShowWarm(s2);
  ShowColors(s2);
  s2 := [Pink];
  s1 := s2;
  ShowColors(s1);
  s1 := [Red, Blue] + s2;
  ShowColors(s1);
  s1 := s1 - s2;
  ShowColors(s1);
  s2 := [Pink, Green];
  s1 := [Pink, Green, Blue];
  s1 := s1 * s2;
  ShowColors(s1);
  writeln(s1 = s2, ' ', s2 = s1, ' ', s2 <= s1, ' ', s1 >= s2, ' ', s1 <> s2);
  s1 := s1 + [Black];
  writeln(s1 = s2, ' ', s2 <= s1, ' ', s1 <= s2);
  c1 := Green;
  w1 := Pink;
  writeln(c1 in s2, ' ', w1 in s1, ' ', Green in s1);
  ws := s2;
  cs := ws + [Red];
  ShowColors(cs);
  ShowWarm(ws);
end;

procedure LargerEnumerations;
var
  bs: BigSet;
  ms: MidSet;
  b: Big;
  m: Mid;
begin
  bs := [e1, e6, e8, e19];
  ms := [e5, e9];
  ShowBig(ms);
  bs := bs + ms;
  ShowBig(bs);
  ms := [e6..e8];
  bs := ms;
  ShowBig(bs);
  bs := [e0, e7, e18];
  ms := [e7];
  writeln(ms <= bs, ' ', bs <= ms);
  bs := bs * ms;
  ShowBig(bs);
  m := e7;
  b := m;
  writeln(b in ms, ' ', m in bs, ' ', ord(b));
  m := succ(m);
  b := pred(m);
  writeln(ord(m), ' ', ord(b));
end;

procedure Characters;
var
  ls: LetterSet;
  cs: CharSet;
  l: Letters;
  ch: char;
begin
  cs := ['a'..'e', 'x', 'A', '0'..'3'];
  ls := ['b', 'y'];
  ShowChars(ls);
  ShowLetters(ls);
  cs := cs + ls;
  ShowChars(cs);
  ls := ['a'..'c'];
  cs := cs - ls;
  ShowChars(cs);
  cs := ls;
  ShowChars(cs);
  cs := ['a', 'b', 'c', 'd'];
  ls := ['b', 'd'];
  writeln(ls <= cs, ' ', cs >= ls, ' ', cs = ls);
  cs := ls;
  writeln(cs = ls, ' ', ls = cs);
  ls := cs * ['a'..'c'];
  ShowLetters(ls);
  ch := 'd';
  l := 'b';
  writeln(ch in ls, ' ', l in ls, ' ', l in cs);
  ch := l;
  l := ch;
  writeln(ch, l, ' ', ch = l, ' ', succ(l), ' ', pred(ch));
end;

procedure Integers;
var
  ds: DigitSet;
  ys: ByteSet;
  d: Digit;
  p: Percent;
  i: integer;
  b: byte;
begin
  ds := [1, 3, 5];
  ys := ds;
  ys := ys + [200];
  ShowBytes(ys);
  ShowBytes(ds);
  ds := ds + [7];
  ys := ys * ds;
  ShowBytes(ys);
  i := 7;
  writeln(i in ds, ' ', ds <> [1, 3, 5, 7], ' ', ds = [1, 3, 5, 7]);
  d := 9;
  i := d;
  p := d;
  b := p;
  d := b - 4;
  writeln(d, ' ', i, ' ', p, ' ', b, ' ', d + p);
  p := 100;
  i := p * 3;
  b := p;
  writeln(i, ' ', b, ' ', p div d);
end;

begin
  Scribble;
  Enumerations;
  Scribble;
  LargerEnumerations;
  Scribble;
  Characters;
  Scribble;
  Integers;
end.
