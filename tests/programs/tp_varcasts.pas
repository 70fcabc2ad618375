program tp_varcasts;
{ Typecasts used as variables (assigned, Inc/Dec, VAR arguments, Read),
  text comparisons in constant declarations, SetTextBuf, Seg/Ofs and
  Mark/Release as Turbo Pascal programs use them; VIRTUAL and ABSOLUTE
  as names. }
type
  TPair = record lo, hi: Word end;
  PRec = ^TRec;
  TRec = record n: Integer; pad: array[1..60] of Byte end;
const
  Ordered = 'apple' < 'banana';
  SameCh = 'x' = 'x';
  HighCh = #200 > 'z';
  Empty = '' < 'a';
  Flags: array[Boolean] of string[3] = ('no', 'yes');
var
  l: LongInt;
  w: Word;
  b: Byte;
  c: Char;
  p: Pointer;
  pl: ^LongInt;
  pair: TPair;
  buf: array[1..512] of Char;
  f: Text;
  s: string;
  mark1, mark2: Pointer;
  r, first: PRec;
  i, sum: Integer;
  { directives, not reserved words: names of variables here }
  virtual, absolute: Integer;
  over: Integer absolute sum;

procedure SetTo(var v: LongInt; x: LongInt);
begin
  v := x;
end;

procedure Twice(var v: Byte);
begin
  v := v * 2;
end;

begin
  writeln(Flags[Ordered], ' ', Flags[SameCh], ' ', Flags[HighCh], ' ', Flags[Empty]);

  l := 1; p := @l;
  LongInt(p^) := 5;          writeln(l, ' ', LongInt(p^));
  Byte(p^) := 7;             writeln(l);
  Word(p^) := 300;           writeln(l, ' ', Word(p^), ' ', Byte(p^));
  Inc(LongInt(p^), 1000);    writeln(l);
  Dec(Byte(p^));             writeln(l);
  SetTo(LongInt(p^), 123456); writeln(l);
  pl := @l;
  Byte(pl^) := 0;            writeln(l);
  Inc(Word(pl^), 2);         writeln(l);

  b := 6; c := 'a';
  Char(b) := 'A';            writeln(b);
  Byte(c) := 66;             writeln(c);
  Inc(Byte(c), 2);           writeln(c);
  Dec(Char(b));              writeln(b);
  ShortInt(b) := -1;         writeln(b);
  Twice(Byte(c));            writeln(Ord(c));
  w := 1;
  Inc(SmallInt(w), -2);      writeln(w);

  l := 0;
  TPair(l).lo := 1; TPair(l).hi := 2; writeln(l);
  LongInt(pair) := 65537 * 3; writeln(pair.lo, ' ', pair.hi);
  Inc(LongInt(pair));         writeln(pair.lo, ' ', pair.hi);

  assign(f, 'varcasts.txt');
  SetTextBuf(f, buf);
  rewrite(f);
  writeln(f, '41 42');
  writeln(f, '90');
  close(f);
  SetTextBuf(f, buf, SizeOf(buf));
  reset(f);
  read(f, LongInt(p^), LongInt(pair)); readln(f);
  read(f, Byte(b));
  close(f);
  erase(f);
  writeln(l, ' ', pair.lo, ' ', b);

  p := Ptr(Seg(l), Ofs(l));
  writeln(LongInt(p^) = l, ' ', Seg(l) = DSeg, ' ', Ofs(l) = LongInt(@l));

  new(first); first^.n := -1;
  Mark(mark1);
  sum := 0;
  for i := 1 to 100 do
  begin
    new(r); r^.n := i; sum := sum + r^.n;
  end;
  Release(mark1);
  writeln(sum, ' ', first^.n);
  Mark(mark2);
  writeln(mark1 = mark2);
  new(r); r^.n := 7;
  Mark(mark2);
  new(r); dispose(r);
  Release(mark2);
  Release(mark1);
  Mark(mark2);
  writeln(mark1 = mark2);
  dispose(first);
  virtual := 3; absolute := 4; over := virtual * absolute;
  writeln(virtual, ' ', absolute, ' ', sum);
end.
