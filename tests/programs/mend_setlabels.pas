program MendSetLabels;
{ Every set constant is reached through its own label: several different
  literal set constants (of characters and of small numbers)
  used side by side in one routine, in one expression and in loops, as
  in-operands, assigned and combined. }
type
  Small = set of 0..31;
  CharSet = set of Char;
var
  cs, ds: CharSet;
  s, t: Small;
  i, np, ne, nb: Integer;
  ch: Char;
  line: String;

procedure Classify(const w: String);
var
  k, v, d, u, o: Integer;
begin
  v := 0; d := 0; u := 0; o := 0;
  for k := 1 to Length(w) do
    if w[k] in ['a', 'e', 'i', 'o', 'u'] then v := v + 1
    else if w[k] in ['0'..'9'] then d := d + 1
    else if w[k] in ['A'..'Z'] then u := u + 1
    else if w[k] in ['.', ',', '!'] then o := o + 1;
  writeln(w, ': ', v, ' ', d, ' ', u, ' ', o);
end;

procedure ShowSmall(const d: Small);
var
  k: Integer;
begin
  for k := 0 to 31 do
    if k in d then write(' ', k);
  writeln;
end;

procedure ShowChars(const d: CharSet);
var
  x: Char;
begin
  for x := #32 to #126 do
    if x in d then write(x);
  writeln;
end;

begin
  Classify('Hello, World 2024!');
  Classify('AEIOU aeiou 13579.');
  np := 0; ne := 0; nb := 0;
  for i := 0 to 31 do
  begin
    if i in [2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31] then np := np + 1;
    if i in [0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30] then ne := ne + 1;
    if (i in [2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31]) and (i in [0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30]) then nb := nb + 1;
    if i in [1, 9, 25] then nb := nb + 100;
  end;
  writeln(np, ' ', ne, ' ', nb);
  s := [2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31];
  t := [0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30];
  ShowSmall(s);
  ShowSmall(t);
  ShowSmall(s * t);
  ShowSmall(s + [1, 9, 25]);
  ShowSmall([0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30] - [0..10] + [1]);
  cs := ['a', 'e', 'i', 'o', 'u'] + ['0'..'9'];
  ds := ['A'..'Z'] - ['B'..'Y'];
  ShowChars(cs);
  ShowChars(ds);
  ShowChars(cs + ds + ['#']);
  ShowChars(['x', 'y', 'z'] + ['a', 'e', 'i', 'o', 'u'] - ['a']);
  line := '';
  for ch := 'a' to 'z' do
    if not (ch in ['a', 'e', 'i', 'o', 'u']) and (ch in ['a'..'m']) then line := line + ch;
  writeln(line);
end.
