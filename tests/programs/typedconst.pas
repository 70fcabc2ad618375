program TypedConst;
{ Constants: plain integer, character, string and real constants,
  constant expressions, and typed constants of simple types, arrays
  (one and two dimensions), records and strings; typed constants keep
  their changed values. }
const
  Max = 10;
  Half = Max div 2;
  Letter = 'Q';
  Title = 'Typed constants';
  Rate = 0.25;
  Neg = -Max * 3;
  Mask = $FF;

type
  Point = record
    x, y: Integer;
  end;

const
  Count: Integer = 3;
  Ch: Char = 'k';
  Flag: Boolean = True;
  Ratio: Double = 1.75;
  Name: String[10] = 'KVR';
  Primes: array[1..6] of Integer = (2, 3, 5, 7, 11, 13);
  Grid: array[1..2, 1..3] of Integer = ((1, 2, 3), (4, 5, 6));
  Origin: Point = (x: 5; y: -5);
  Days: array[0..2] of String[3] = ('Mon', 'Tue', 'Wed');
  Small: Byte = 200;

procedure Bump;
const
  calls: Integer = 0;
begin
  calls := calls + 1;
  writeln('bump ', calls);
end;

var
  i, j, sum: Integer;
begin
  writeln(Title, ': ', Max, ' ', Half, ' ', Ord(Letter), ' ', Rate:0:2, ' ', Neg, ' ', Mask);
  writeln(Count, ' ', Ch, ' ', Flag, ' ', Ratio:0:2, ' ', Name, ' ', Small);
  sum := 0;
  for i := 1 to 6 do
    sum := sum + Primes[i];
  writeln('primes sum ', sum);
  for i := 1 to 2 do
  begin
    for j := 1 to 3 do
      write(Grid[i, j], ' ');
    writeln;
  end;
  writeln('origin ', Origin.x, ' ', Origin.y);
  for i := 0 to 2 do
    write(Days[i], ' ');
  writeln;
  Count := Count + 10;
  Primes[1] := 1;
  Name := Name + '!';
  writeln(Count, ' ', Primes[1], ' ', Name);
  Bump;
  Bump;
  Bump;
end.
