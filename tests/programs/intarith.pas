program IntArith;
{ Integer arithmetic: + - * div mod with positive and negative operands,
  division by constants (2, 3, 7, 10, 2^30) and by variables, unary minus,
  precedence and parentheses. }
const
  Big = 1073741824; { 2^30 }
var
  a, b, i: Integer;
  vals: array[1..8] of Integer;

procedure Show(n: Integer);
begin
  writeln(n:12, ' div2=', n div 2, ' mod2=', n mod 2, ' div3=', n div 3, ' mod3=', n mod 3,
    ' div7=', n div 7, ' mod7=', n mod 7);
  writeln('':12, ' div10=', n div 10, ' mod10=', n mod 10, ' div2^30=', n div Big, ' mod2^30=', n mod Big,
    ' div16=', n div 16, ' mod16=', n mod 16);
end;

begin
  vals[1] := 0;
  vals[2] := 1;
  vals[3] := -1;
  vals[4] := 100;
  vals[5] := -100;
  vals[6] := 2147483647;
  vals[7] := -2147483647;
  vals[8] := -1073741825;
  for i := 1 to 8 do
    Show(vals[i]);

  a := 17;
  b := -5;
  writeln(a + b, ' ', a - b, ' ', a * b, ' ', a div b, ' ', a mod b);
  writeln(b div a, ' ', b mod a, ' ', -a div b, ' ', -a mod b);
  writeln(-a, ' ', -(-a), ' ', -b * -b, ' ', a - -b);
  writeln(2 + 3 * 4, ' ', (2 + 3) * 4, ' ', 20 - 6 - 4, ' ', 20 - (6 - 4), ' ', 100 div 10 div 3);
  writeln(a * 2 + b * 3 - (a - b) div 2);

  { variable divisors }
  for i := -4 to 4 do
    if i <> 0 then
      write(100 div i, ':', 100 mod i, ' ');
  writeln;
  for i := -4 to 4 do
    if i <> 0 then
      write(-99 div i, ':', -99 mod i, ' ');
  writeln;

  { large products that still fit }
  a := 46340;
  writeln(a * a);
  a := 65536;
  writeln(a * 32767);
  writeln(Abs(-12345), ' ', Sqr(-12), ' ', Abs(b));
  writeln(MaxInt, ' ', -MaxInt - 1);
  { accumulate }
  a := 0;
  for i := 1 to 1000 do
    a := a + i * i mod 7;
  writeln('sum: ', a);
end.
