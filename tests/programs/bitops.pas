program BitOps;
{ Shifts and bitwise and/or/xor/not on integers, hexadecimal constants,
  masks and bit counting. }
var
  a, b, i, n, bits: Integer;
  w: Word;
  by: Byte;

function PopCount(x: Integer): Integer;
var
  c: Integer;
begin
  c := 0;
  while x <> 0 do
  begin
    c := c + (x and 1);
    x := x shr 1;
  end;
  PopCount := c;
end;

begin
  a := $F0F0;
  b := $0FF0;
  writeln(a and b, ' ', a or b, ' ', a xor b);
  writeln(not 0, ' ', not 5, ' ', not -1);
  writeln(1 shl 0, ' ', 1 shl 4, ' ', 1 shl 30, ' ', 3 shl 10);
  writeln(256 shr 4, ' ', $7FFFFFFF shr 16, ' ', 1000 shr 3);
  n := 5;
  writeln(1 shl n, ' ', 1024 shr n, ' ', (a shr n) and 255);
  { shr is a logical shift }
  a := -16;
  writeln(a shr 28, ' ', a shr 1);
  writeln(a shl 2);
  for i := 0 to 8 do
    write(PopCount(i * 37), ' ');
  writeln;
  writeln(PopCount(-1), ' ', PopCount($12345678));

  bits := 0;
  for i := 0 to 31 do
    if odd(i) then
      bits := bits or (1 shl i);
  writeln(bits);
  writeln(bits xor -1);

  { byte and word masks }
  a := $12345678;
  by := a and $FF;
  w := (a shr 8) and $FFFF;
  writeln(by, ' ', w, ' ', a and $FFFF0000);
  by := 200;
  w := 60000;
  writeln(by shr 1, ' ', w shr 8, ' ', by xor $FF, ' ', w and $FF);
  { swap with xor }
  a := 123;
  b := 456;
  a := a xor b;
  b := a xor b;
  a := a xor b;
  writeln(a, ' ', b);
end.
