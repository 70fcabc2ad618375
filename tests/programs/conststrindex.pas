program conststrindex;
{ Characters of untyped string constants, by constant and computed indices. }
const s = 'hello';
  digits = '0123456789';
var i: integer; c: char;
begin
  c := s[1];
  writeln(c, s[5], length(s));
  for i := 1 to 3 do write(digits[i * 2]);
  writeln;
  i := 7;
  writeln(digits[i + 1], s[i - 5]);
end.
