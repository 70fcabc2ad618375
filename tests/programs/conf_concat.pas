program conf_concat;
{ Concat with one argument (a string, a character, a literal, a call) and
  with many, in assignments, comparisons and as arguments. }
var s, t: string; ch: Char; s3: string[3];
function Twice(const x: string): string; begin Twice := Concat(x, x) end;
begin
  s := 'abc'; ch := 'z';
  t := Concat(s); WriteLn('[', t, ']');
  t := Concat(ch); WriteLn('[', t, '] ', Length(t));
  t := Concat('lit'); WriteLn('[', t, ']');
  WriteLn(Length(Concat(s)), ' ', Concat(s) = s, ' ', Concat(ch) + 'y');
  t := Concat(Copy(s, 2, 2)); WriteLn('[', t, ']');
  t := Concat(Twice(s)); WriteLn('[', t, ']');
  s3 := Concat('abcdef'); WriteLn('[', s3, ']');
  t := Concat(s, ch, 'x', s, ch); WriteLn('[', t, ']');
  t := Concat(Concat(s), Concat(ch)); WriteLn('[', t, ']');
  WriteLn(Pos('b', Concat(s)), ' ', Concat(''), '|');
end.
