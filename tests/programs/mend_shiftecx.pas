program MendShiftEcx;
{ Shifts whose count or shifted value sits in ecx (or must be moved there):
  counts and values from variables, expressions, function results, array
  elements and register parameters (the third register parameter lives in
  ecx), with several values live at once so that ecx is already in use. }
var
  a, b, c, d, n, i, j: Integer;
  w: Word;
  by: Byte;
  v: array[0..7] of Integer;
  s: array[0..7] of Byte;

function Cnt(k: Integer): Integer;
begin
  Cnt := k and 7;
end;

function Val(k: Integer): Integer;
begin
  Val := k * 3 + 1;
end;

function R3(x, y, z: Integer): Integer; register;
begin
  { z arrives in ecx: shift it, shift by it, and use it again }
  R3 := (z shl x) + (y shl z) + (z shr 1) + z;
end;

function R3b(x, y, z: Integer): Integer; register;
begin
  R3b := (x shl z) or (y shr z) or (z shl y);
end;

function R3c(x, y, z: Integer): Integer; register;
var
  t, u: Integer;
begin
  t := z shl z;
  u := x shl (z + 1);
  t := t + (y shr (z - 1));
  u := u + ((x + y) shl (z and 3));
  R3c := t + u;
end;

function R2(x, y: Integer): Integer; register;
begin
  R2 := (x shl y) + (y shl x) + (x shr y);
end;

begin
  a := 3; b := 5; c := 2; d := 1000;
  writeln(a shl b, ' ', d shr c, ' ', b shl a, ' ', d shl c shr a);
  writeln((a + b) shl (c + 1), ' ', (d - a) shr (b - c), ' ', (a * b) shl (d div 500));
  i := Val(a) shl Cnt(b);
  j := Val(d) shr Cnt(c + 1);
  n := a shl Cnt(b) + d shr Cnt(a);
  writeln(i, ' ', j, ' ', n);
  writeln(1 shl a + 1 shl b + 1 shl c, ' ', (1 shl a) * (1 shl c) - (d shr b));
  { several values live across the shifts }
  n := 0;
  for i := 0 to 7 do
  begin
    v[i] := i * 37 + 5;
    s[i] := i;
  end;
  for i := 0 to 7 do
    for j := 0 to 7 do
      n := n + ((v[i] shl s[j]) xor (v[j] shr s[i])) + (a shl (i and 3)) * (b shl (j and 3));
  writeln('table: ', n);
  n := 0;
  for i := 1 to 20 do
    n := n + (i shl (i mod 5)) - (d shr (i mod 7)) + ((n shr 3) and 15) shl (i and 1);
  writeln('loop: ', n);
  { count held in a variable that is also the shifted value }
  for i := 0 to 6 do
    write(i shl i, ' ', (i + 1) shl i, ' ', i shr (i div 2), ' | ');
  writeln;
  { word and byte values and counts }
  w := 40000; by := 3;
  writeln(w shr by, ' ', w shl by, ' ', by shl by, ' ', (w shr 8) shl by);
  { register parameters: the third one is in ecx }
  writeln(R3(1, 2, 3), ' ', R3(4, 5, 2), ' ', R3(a, b, c), ' ', R3(c, a, b - 3));
  writeln(R3b(1, 256, 4), ' ', R3b(a, d, c), ' ', R3b(7, 3, 5));
  writeln(R3c(1, 256, 4), ' ', R3c(a, d, c), ' ', R3c(7, 3000, 5));
  writeln(R2(2, 3), ' ', R2(a, c), ' ', R2(1, 4) + R2(3, 1) * R3(1, 1, 1));
  writeln(R3(Cnt(a), Val(b), Cnt(d)) + (a shl R3(0, 0, 1)));
end.
