program Strings;
{ Short strings: string and string[n] variables, assignment with
  truncation, concatenation with +, indexing and changing characters,
  length, comparisons, strings of characters built in loops, the length
  byte at index 0, strings as value/var/const parameters. }
var
  s, t: String;
  short: String[5];
  name: String[10];
  i: Integer;
  c: Char;

function Reverse(const x: String): String;
var
  r: String;
  k: Integer;
begin
  r := '';
  for k := Length(x) downto 1 do
    r := r + x[k];
  Reverse := r;
end;

procedure Upper(var x: String);
var
  k: Integer;
begin
  for k := 1 to Length(x) do
    if (x[k] >= 'a') and (x[k] <= 'z') then
      x[k] := Chr(Ord(x[k]) - 32);
end;

function Repeated(c: Char; n: Integer): String;
var
  r: String;
begin
  r := '';
  while Length(r) < n do
    r := r + c;
  Repeated := r;
end;

begin
  s := 'Hello';
  t := ' World';
  s := s + t;
  writeln(s, ' (', Length(s), ')');
  short := 'truncated';
  writeln(short, ' (', Length(short), ')');
  name := s;
  writeln(name, ' (', Length(name), ')');
  s[1] := 'J';
  writeln(s);
  writeln(Reverse(s));
  Upper(s);
  writeln(s);
  t := '';
  writeln('empty: [', t, '] ', Length(t));
  for c := 'a' to 'j' do
    t := t + c;
  writeln(t, ' ', t[5], ' ', Ord(t[0]));
  t[0] := Chr(3);
  writeln('cut by length byte: ', t);
  writeln(Repeated('-', 20));
  writeln(Repeated('*', 0), '|');
  s := 'abc' + 'def' + 'ghi';
  writeln(s, ' ', Length(s));
  s := '';
  for i := 1 to 300 do
    s := s + Chr(Ord('0') + i mod 10);
  writeln('capped at ', Length(s), ' ending ', s[255]);
  name := 'x';
  name := name + name;
  name := name + name + name;
  writeln(name);
  if 'apple' < 'banana' then writeln('apple first');
  s := 'same';
  t := 'sa' + 'me';
  if s = t then writeln('equal');
  writeln('char + string: ', 'A' + 'bc', ' ', 'x' + 'y');
  s := 'It''s';
  writeln(s, ' ', Length(s));
end.
