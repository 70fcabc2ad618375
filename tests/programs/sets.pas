program Sets;
{ Sets of small integers and of characters: in, union, difference,
  intersection, comparison, constant constructors with ranges. }
type
  Digits = set of 0..31;
  CharSet = set of Char;
var
  a, b, c: Digits;
  vowels, letters, cs: CharSet;
  i: Integer;
  ch: Char;
  s: String;

procedure Show(const title: String; d: Digits);
var
  k: Integer;
begin
  write(title, ':');
  for k := 0 to 31 do
    if k in d then
      write(' ', k);
  writeln;
end;

begin
  a := [1, 3, 5, 7, 9];
  b := [1..4, 10];
  Show('a', a);
  Show('b', b);
  Show('a+b', a + b);
  Show('a-b', a - b);
  Show('b-a', b - a);
  Show('a*b', a * b);
  c := [];
  Show('empty', c);
  c := c + [31, 0, 16];
  Show('c', c);
  writeln(a = b, ' ', a <> b, ' ', a * b = [1, 3], ' ', [] = c - c);
  writeln(3 in a, ' ', 4 in a, ' ', 4 in b, ' ', 31 in c, ' ', 30 in c);

  vowels := ['a', 'e', 'i', 'o', 'u'];
  letters := ['a'..'z', 'A'..'Z'];
  s := 'Hello, World of Sets!';
  write('consonants: ');
  for i := 1 to Length(s) do
    if (s[i] in letters) and not (s[i] in vowels) then
      write(s[i]);
  writeln;
  cs := letters - vowels - ['A'..'Z'];
  write('lower consonants a..k: ');
  for ch := 'a' to 'k' do
    if ch in cs then write(ch);
  writeln;
  if 'x' in ['a'..'z'] then writeln('x is a letter');
  if not ('5' in ['a'..'z']) then writeln('5 is not');
  if '5' in ['0'..'9', '.'] then writeln('5 is numeric');
  i := 0;
  for ch := #0 to #255 do
    if ch in letters + ['0'..'9'] then
      i := i + 1;
  writeln('alphanumeric: ', i);
end.
