{ Round takes halves away from zero, as Turbo Pascal and ISO Pascal do
  (expected output written by hand: Free Pascal rounds halves to even). }
program roundhalf;
const
  Values: array[1..12] of Real =
    (0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 2.4999999999, 2.5000000001,
     0.49999999999999994, -0.49999999999999994, 1234567.5, -99.5);
var
  i, cents: Integer;
  price, total: Real;
begin
  for i := 1 to 12 do
    writeln(Values[i]:0:4, ' -> ', Round(Values[i]));
  { the usual money idiom: round to whole cents }
  total := 0;
  for i := 1 to 5 do
  begin
    price := i * 0.125;
    cents := Round(price * 100);
    total := total + cents / 100;
    writeln(price:6:3, cents:5);
  end;
  writeln(total:0:2);
  writeln(Round(1e9 + 0.5), ' ', Round(-1e9 - 0.5));
  writeln(Trunc(2.5), ' ', Trunc(-2.5));
end.
