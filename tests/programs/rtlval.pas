program RtlVal;
{ Val and Str of the run-time library: integers in decimal and
  hexadecimal with the position of the first bad character, and reals
  converted to the nearest double (shown with all 17 digits). }
var
  s: String;
  v, code, i: Integer;
  d: Double;
const
  Ints: array[1..8] of String[20] = ('123', '  -45', '12x', '', '$ff', '0x1A',
    '2147483647', '-2147483648');
  Reals: array[1..16] of String[40] = ('3.14159', '0.1', '1.5e3', '.5', '5.',
    '1e', 'abc', '-0.000001234', '123456789012345678901234567890',
    '1.7976931348623157e308', '4.9406564584124654e-324', '2.2250738585072014e-308',
    '0.30000000000000004', '9007199254740993', '1e-400', '2.5E+10');
begin
  for i := 1 to 8 do
  begin
    Val(Ints[i], v, code);
    writeln('"', Ints[i], '" ', v, ' ', code);
  end;
  for i := 1 to 16 do
  begin
    Val(Reals[i], d, code);
    writeln('"', Reals[i], '" ', d, ' ', code);
  end;
  Str(-123, s);
  writeln('[', s, ']');
  Str(2147483647, s);
  writeln('[', s, ']');
  Str(-2147483647 - 1, s);
  writeln('[', s, ']');
end.
