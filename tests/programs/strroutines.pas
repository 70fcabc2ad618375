program StrRoutines;
{ The string routines of the system unit: Copy, Pos, Concat, Delete,
  Insert, UpCase, Str and Val (integers and reals, with error positions). }
var
  s, t, u: String;
  n, code, i: Integer;
  d: Double;

procedure TryInt(const x: String);
var
  v, c: Integer;
begin
  Val(x, v, c);
  if c = 0 then
    writeln('"', x, '" -> ', v)
  else
    writeln('"', x, '" error at ', c);
end;

function Capitalize(const x: String): String;
var
  r: String;
  k: Integer;
  start: Boolean;
begin
  r := x;
  start := True;
  for k := 1 to Length(r) do
  begin
    if start then r[k] := UpCase(r[k]);
    start := r[k] = ' ';
  end;
  Capitalize := r;
end;

begin
  s := 'The quick brown fox';
  writeln(Copy(s, 5, 5), '|', Copy(s, 17, 10), '|', Copy(s, 30, 2), '|', Copy(s, 1, 0), '|');
  writeln(Pos('quick', s), ' ', Pos('fox', s), ' ', Pos('dog', s), ' ', Pos('T', s), ' ', Pos('o', s));
  writeln(Concat('abc', 'def'), ' ', Concat(s, '!'));
  t := s;
  Delete(t, 5, 6);
  writeln(t);
  Delete(t, 1, 100);
  writeln('[', t, ']');
  t := 'Hello World';
  Insert(', dear', t, 6);
  writeln(t);
  Insert('>> ', t, 1);
  writeln(t);
  Insert('!', t, Length(t) + 1);
  writeln(t);
  writeln(Capitalize('the end of the line'));

  Str(12345, u);
  writeln(u, ' ', Length(u));
  Str(-7, u);
  writeln(u);
  Str(0, u);
  writeln(u);
  TryInt('123');
  TryInt('-456');
  TryInt('12a4');
  TryInt('');
  TryInt('2147483647');
  Val('3.75', d, code);
  writeln(d:0:3, ' ', code);
  Val('-0.5e2', d, code);
  writeln(d:0:1, ' ', code);
  Val('1.2.3', d, code);
  writeln('bad real at ', code);

  { words of a sentence }
  s := 'one two  three four';
  n := 0;
  while Length(s) > 0 do
  begin
    i := Pos(' ', s);
    if i = 0 then i := Length(s) + 1;
    if i > 1 then
    begin
      n := n + 1;
      writeln(n, ': ', Copy(s, 1, i - 1));
    end;
    Delete(s, 1, i);
  end;
end.
