program IntMix;
{ Integer types side by side: Byte, ShortInt, Word, Integer and LongInt
  in mixed expressions, conversions between them, Hi/Lo-style byte
  splitting with shifts and masks, checksums, and bit counting. }

type
  TData = array[1..16] of Byte;

var
  b, b2: Byte;
  si: ShortInt;
  w, w2: Word;
  i: Integer;
  l, l2: LongInt;
  sum: LongInt;
  k: Integer;
  data: TData;

function HiByte(x: Word): Byte;
begin
  HiByte := x shr 8;
end;

function LoByte(x: Word): Byte;
begin
  LoByte := x and $FF;
end;

function MakeWord(h, lo: Byte): Word;
begin
  MakeWord := Word(h) shl 8 or lo;
end;

function BitCount(x: LongInt): Integer;
var
  n: Integer;
begin
  n := 0;
  while x <> 0 do
  begin
    Inc(n, x and 1);
    x := x shr 1;
  end;
  BitCount := n;
end;

function Fletcher16(const d: TData; n: Integer): Word;
var
  s1, s2: Word;
  j: Integer;
begin
  s1 := 0;
  s2 := 0;
  for j := 0 to n - 1 do
  begin
    s1 := (s1 + d[j + 1]) mod 255;
    s2 := (s2 + s1) mod 255;
  end;
  Fletcher16 := s2 shl 8 or s1;
end;

function HexW(x: Word): string;
const
  H: array[0..15] of Char = '0123456789ABCDEF';
begin
  HexW := H[x shr 12] + H[(x shr 8) and 15] + H[(x shr 4) and 15] + H[x and 15];
end;

begin
  b := 200;
  b2 := 100;
  i := b + b2;          { computed as Integer, not wrapped }
  Writeln('byte+byte = ', i, ', as byte: ', Byte(b + b2));
  si := -100;
  i := si * 2;
  Writeln('shortint*2 = ', i, ', ord ', Ord(si), ', abs ', Abs(si));
  si := 127;
  Writeln('shortint max ', si, ', pred ', Pred(si), ', byte view ', Byte(ShortInt(-1)));
  w := 65000;
  l := w * 2;
  Writeln('word*2 = ', l);
  w2 := 1000;
  l := LongInt(w) * w2;
  Writeln('word*word as longint = ', l);
  l := -1;
  w := Word(l);
  Writeln('word(-1) = ', w, ', longint(word) = ', LongInt(w));
  l := 100000;
  i := l div 7;
  Writeln('100000 div 7 = ', i, ', mod ', l mod 7);
  Writeln('-7 div 2 = ', -7 div 2, ', -7 mod 2 = ', -7 mod 2, ', 7 mod -2 = ', 7 mod -2);
  w := $ABCD;
  Writeln('hi ', HiByte(w), ' lo ', LoByte(w), ' swap ', HexW(MakeWord(LoByte(w), HiByte(w))));
  l := $12345678;
  Writeln('bits in ', HexW(l shr 16), HexW(l and $FFFF), ': ', BitCount(l));
  Writeln('bits in -1: ', BitCount(-1) = 32, ', in 255: ', BitCount(255));
  l2 := l shl 4;
  Writeln('shl 4 -> ', HexW(l2 shr 16), HexW(l2 and $FFFF));
  Writeln('xor ', HexW($F0F0 xor $FF00), ', and ', HexW($F0F0 and $0FF0), ', or ', HexW($F000 or $000F), ', not ', HexW(not $00FF and $FFFF));

  for k := 1 to 16 do data[k] := (k * 37 + 11) and $FF;
  sum := 0;
  for k := 1 to 16 do sum := sum + data[k];
  Writeln('sum ', sum, ', avg ', sum div 16, ', checksum ', HexW(Fletcher16(data, 16)));
  b := 0;
  for k := 1 to 16 do b := b xor data[k];
  Writeln('xor of bytes: ', b);
  b := 250;
  for k := 1 to 10 do
  begin
    if b = 255 then b := 0 else Inc(b);
    Write(b, ' ');
  end;
  Writeln;
  w := 1;
  for k := 1 to 15 do w := w * 2;
  Writeln('2^15 = ', w, ', 2^15 - 1 as integer: ', Integer(w) - 1);
  i := MaxInt;
  Writeln('maxint ', i, ', maxlongint ', MaxLongInt, ', maxint div 3 = ', i div 3);
  l := 1;
  for k := 1 to 12 do l := l * k;
  Writeln('12! = ', l, ' (', Ord(l > MaxInt div 2), ')');
  Writeln('chr/ord: ', Chr(65 + 25), Ord('z') - Ord('a'), ' ', Succ('A'), Pred('b'));
end.
