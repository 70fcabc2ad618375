program MendSetCompare;
{ Comparisons of sets (=, <>, <=, >=) between set variables of small set
  types (4 bytes for set of 0..31, 2 bytes for set of 0..15) and set
  constants or constructors on either side: only the bytes of the
  variable's type take part. }
type
  Small = set of 0..31;
  Tiny = set of 0..15;
var
  s, t: Small;
  u: Tiny;
  fill: array[1..8] of Integer;
  cs: set of Char;
  k: Integer;
begin
  for k := 1 to 8 do fill[k] := -1;
  s := [2, 3];
  t := [2, 3];
  u := [1, 15];
  cs := ['a', 'b'];
  writeln(s = [2, 3], ' ', [2, 3] = s, ' ', s = t, ' ', s <> [2, 3], ' ', [2, 3] <> s);
  writeln(s = [2, 3, 4], ' ', s <> [2], ' ', s <= [1..5], ' ', s >= [2], ' ', [3] <= s, ' ', [0..31] >= s);
  writeln(u = [1, 15], ' ', u <> [1, 15], ' ', u <= [0..15], ' ', u >= [15]);
  writeln(cs = ['a', 'b'], ' ', cs <> ['a'], ' ', cs <= ['a'..'z'], ' ', cs >= ['c']);
  if s = [2, 3] then writeln('if s = [2, 3] taken') else writeln('if s = [2, 3] not taken');
  if s <> [2, 3] then writeln('if s <> [2, 3] taken') else writeln('if s <> [2, 3] not taken');
  writeln(fill[1]);
end.
