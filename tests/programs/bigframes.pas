program BigFrames;
{ Routines with large local arrays (80 KB frames), called recursively and
  in loops, so that the stack grows by far more than one page at a time. }
const
  Size = 20000;

function Work(depth, seed: Integer): Integer;
var
  a: array[1..Size] of Integer;
  i, s: Integer;
begin
  for i := 1 to Size do
    a[i] := (i * 7 + seed) mod 1000;
  s := 0;
  for i := 1 to Size do
    s := (s + a[i]) mod 1000003;
  if depth > 0 then
    s := (s + Work(depth - 1, seed + 1)) mod 1000003;
  Work := s;
end;


var
  k, total: Integer;
begin
  writeln('depth 10: ', Work(10, 1));
  total := 0;
  for k := 1 to 50 do
    total := (total + Work(1, k)) mod 1000003;
  writeln('loop: ', total);
end.
