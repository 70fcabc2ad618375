program BigOutput;
{ 100,000 lines of output written by a loop: the output buffering must
  keep every character in order. }
var
  i, k, sum: Integer;
begin
  sum := 0;
  for i := 1 to 100000 do
  begin
    k := i mod 9973;
    writeln('line ', i, ' square mod 9973 = ', k * k mod 9973);
    sum := (sum + i) mod 1000000;
  end;
  writeln('checksum ', sum);
end.
