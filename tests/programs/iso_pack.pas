program iso_pack(output);
{ Pack and Unpack between arrays and packed arrays. }
type
  Letters = packed array[1..5] of char;
  Nums = packed array[0..3] of integer;
var
  a: array(.1..10.) of char;
  p: Letters;
  n: array[-2..7] of integer;
  q: Nums;
  i: integer;
begin
  for i := 1 to 10 do a(.i.) := chr(ord('a') + i - 1);  { (. .) are brackets }
  pack(a, 1, p);
  writeln(p);
  pack(a, 6, p);
  writeln(p);
  for i := 1 to 5 do p[i] := chr(ord('A') + i - 1);
  unpack(p, a, 3);
  for i := 1 to 10 do write(a[i]);
  writeln;
  for i := -2 to 7 do n[i] := i * i;
  pack(n, 0, q);
  for i := 0 to 3 do write(q[i]:4);
  writeln;
  for i := 0 to 3 do q[i] := -i;
  unpack(q, n, -2);
  for i := -2 to 7 do write(n[i]:4);
  writeln;
end.
