program FillCast;
{ FillChar with characters, Chr, booleans and numbers as the fill value;
  variable typecasts between records and integers of the same size, on
  both sides of an assignment. }
type
  TPair = record
    Lo, Hi: word;
  end;
  TBytes2 = record
    x, y: byte;
  end;
  TQuad = record
    a, b, c, d: byte;
  end;
  Line = array[1..12] of char;

var
  buf: Line;
  bb: array[1..6] of byte;
  flags: array[0..4] of boolean;
  words: array[1..3] of word;
  c: char;
  i: integer;
  r: TPair;
  r2: TBytes2;
  q: TQuad;
  w: word;
  l: longint;
  pr: ^TPair;

procedure Show(const b: Line);
var k: integer;
begin
  for k := 1 to 12 do write(b[k]);
  writeln('|');
end;

procedure Blank(var b: Line; ch: char);
begin
  FillChar(b, SizeOf(b), ch);
end;

function Swapped(p: TPair): longint;
var t: word;
begin
  t := p.Lo;
  p.Lo := p.Hi;
  p.Hi := t;
  Swapped := LongInt(p);
end;

begin
  c := 'x';
  FillChar(buf, SizeOf(buf), c);
  Show(buf);
  FillChar(buf, 5, 'y');
  Show(buf);
  i := 65;
  FillChar(buf, 3, Chr(i));
  Show(buf);
  FillChar(buf[4], 2, Chr(i + 1));
  Show(buf);
  FillChar(buf[10], 3, #42);
  Show(buf);
  Blank(buf, '-');
  Show(buf);
  FillChar(buf, SizeOf(buf), ' ');
  Show(buf);
  FillChar(buf, SizeOf(buf), succ(c));
  Show(buf);
  FillChar(buf, SizeOf(buf), UpCase(c));
  Show(buf);

  FillChar(bb, SizeOf(bb), 7);
  writeln(bb[1], ' ', bb[6]);
  FillChar(bb, 2, i);
  writeln(bb[1], ' ', bb[2], ' ', bb[3]);
  FillChar(bb, SizeOf(bb), 0);
  writeln(bb[1] + bb[6]);
  FillChar(bb[3], 1, 255);
  writeln(bb[2], ' ', bb[3], ' ', bb[4]);
  FillChar(flags, SizeOf(flags), true);
  writeln(flags[0], ' ', flags[4]);
  FillChar(flags, 2, false);
  writeln(flags[0], ' ', flags[1], ' ', flags[2]);
  FillChar(words, SizeOf(words), 1);
  writeln(words[1], ' ', words[3]);
  FillChar(words, SizeOf(words), $FF);
  writeln(words[2]);

  { Records seen as integers and back. }
  r.Lo := 1;
  r.Hi := 2;
  l := LongInt(r);
  writeln(l);
  i := Integer(r);
  writeln(i);
  writeln(LongInt(r) + 1, ' ', Swapped(r));
  r2.x := 1;
  r2.y := 2;
  w := Word(r2);
  writeln(w);
  LongInt(r) := 65536 * 7 + 9;
  writeln(r.Lo, ' ', r.Hi);
  Integer(r) := Integer(r) + 65536;
  writeln(r.Lo, ' ', r.Hi);
  r := TPair(l);
  writeln(r.Lo, ' ', r.Hi);
  Word(r2) := 515;
  writeln(r2.x, ' ', r2.y);
  r2 := TBytes2(w);
  writeln(r2.x, ' ', r2.y);
  writeln(TPair(l).Hi, ' ', TBytes2(w).x);
  l := $04030201;
  q := TQuad(l);
  writeln(q.a, q.b, q.c, q.d);
  TQuad(l).d := 9;
  writeln(l);
  new(pr);
  pr^ := r;
  LongInt(pr^) := 3;
  writeln(pr^.Lo, ' ', pr^.Hi, ' ', LongInt(pr^));
  dispose(pr);
end.
