program StrConv;
{ Characters and strings together: a char assigned to a string, chars
  appended to strings, single-character strings compared with chars,
  strings of length one as parameters, Chr/Ord round trips, building
  numbers into strings digit by digit, and string[n] truncation through
  parameters and function results. }
var
  s, t: String;
  short: String[3];
  c: Char;
  i, n: Integer;

function Digits(v: Integer): String;
var
  r: String;
begin
  r := '';
  if v = 0 then r := '0';
  while v > 0 do
  begin
    r := Chr(Ord('0') + v mod 10) + r;
    v := v div 10;
  end;
  Digits := r;
end;

function FirstChar(const x: String): Char;
begin
  if Length(x) > 0 then FirstChar := x[1] else FirstChar := '?';
end;

procedure Put(var target: String; c: Char; times: Integer);
var
  k: Integer;
begin
  for k := 1 to times do
    target := target + c;
end;

function Shorten(const x: String): String;
var
  r: String[3];
begin
  r := x;
  Shorten := r;
end;

begin
  c := 'k';
  s := c;
  writeln('[', s, '] ', Length(s));
  s := s + c + 'x' + c;
  writeln(s);
  t := 'a';
  c := 'a';
  writeln(t = c, ' ', c = t, ' ', t = 'a', ' ', t[1] = c);
  writeln(FirstChar('hello'), FirstChar(''), FirstChar('z'));
  s := '';
  Put(s, '=', 5);
  Put(s, '>', 1);
  writeln(s);
  for i := 0 to 12 do
    write(Digits(i * 37), ' ');
  writeln;
  n := 0;
  s := Digits(90210);
  for i := 1 to Length(s) do
    n := n * 10 + Ord(s[i]) - Ord('0');
  writeln(n + 1);
  short := 'abcdef';
  writeln(short, ' ', Shorten('uvwxyz'), ' ', Length(Shorten('uvwxyz')));
  s := '';
  for c := 'A' to 'Z' do
    if Ord(c) mod 3 = 0 then s := s + c;
  writeln(s);
  s := 'Mixed Case Text';
  t := '';
  for i := 1 to Length(s) do
    if s[i] = ' ' then t := t + '_' else t := t + UpCase(s[i]);
  writeln(t);
end.
