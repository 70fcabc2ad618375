program RtlRandom;
{ Random and Random(N) with a given RandSeed always give the same numbers;
  setting RandSeed again starts the sequence again. }
var
  i, k: Integer;
  count: array[0..9] of Integer;
begin
  RandSeed := 12345;
  for i := 1 to 10 do
    write(Random(1000), ' ');
  writeln;
  RandSeed := 0;
  for i := 1 to 10 do
    write(Random(100), ' ');
  writeln;
  RandSeed := 12345;
  write(Random(1000), ' ', Random(-5), ' ', Random(0), ' ', Random(1));
  writeln;
  for i := 1 to 4 do
    write(Random:0:10, ' ');
  writeln;
  for i := 0 to 9 do
    count[i] := 0;
  for i := 1 to 100000 do
  begin
    k := Random(10);
    count[k] := count[k] + 1;
  end;
  for i := 0 to 9 do
    write(count[i], ' ');
  writeln;
end.
