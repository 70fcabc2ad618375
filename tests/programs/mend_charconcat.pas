program MendCharConcat;
{ + of two characters (char constants, char variables, Chr results and
  one-letter literals) is a string concatenation, not an addition of the
  character codes, also when the result is assigned, compared or written. }
var
  s: String;
  c, d: Char;
  k: Integer;
begin
  c := 'z'; d := 'y'; k := 3;
  s := 'k' + c;
  writeln('[', s, '] ', Length(s));
  s := c + d;
  writeln('[', s, '] ', Length(s));
  s := c + 'k';
  writeln('[', s, ']');
  s := 'k' + Chr(Ord('0') + k);
  writeln('[', s, ']');
  s := c + d + c;
  writeln('[', s, ']');
  s := 'a' + c + 'b' + d;
  writeln('[', s, ']');
  writeln('[', c + d, '] [', 'k' + c, ']');
  if c + d = 'zy' then writeln('equal') else writeln('not equal');
end.
