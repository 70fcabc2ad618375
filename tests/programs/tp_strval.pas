program StrValDemo;
{ Conversions between numbers and strings with Str and Val: integer and
  real widths, error positions, hexadecimal and binary by hand, and a
  round trip through text. }

type
  TBase = 2..16;

const
  HexDigits: array[0..15] of Char = ('0', '1', '2', '3', '4', '5', '6', '7',
    '8', '9', 'A', 'B', 'C', 'D', 'E', 'F');

function ToBase(n: LongInt; b: TBase): string;
var
  s: string;
  neg: Boolean;
begin
  if n = 0 then
  begin
    ToBase := '0';
    Exit;
  end;
  neg := n < 0;
  if neg then n := -n;
  s := '';
  while n > 0 do
  begin
    s := HexDigits[n mod b] + s;
    n := n div b;
  end;
  if neg then s := '-' + s;
  ToBase := s;
end;

function FromBase(const s: string; b: TBase; var ok: Boolean): LongInt;
var
  i, d: Integer;
  r: LongInt;
  c: Char;
begin
  r := 0;
  ok := s <> '';
  for i := 1 to Length(s) do
  begin
    c := UpCase(s[i]);
    if c in ['0'..'9'] then d := Ord(c) - Ord('0')
    else if c in ['A'..'F'] then d := Ord(c) - Ord('A') + 10
    else d := 99;
    if d >= b then
    begin
      ok := False;
      Break;
    end;
    r := r * b + d;
  end;
  FromBase := r;
end;

procedure TryInt(const s: string);
var
  n: LongInt;
  code: Integer;
begin
  Val(s, n, code);
  Write('Val(''', s, ''')', '':8 - Length(s), ' -> ');
  if code = 0 then Writeln(n:8, '  ok')
  else Writeln('error at ', code);
end;

procedure TryReal(const s: string);
var
  r: Real;
  code: Integer;
begin
  Val(s, r, code);
  Write('Val(''', s, ''')', '':8 - Length(s), ' -> ');
  if code = 0 then Writeln(r:14:5, '  ok')
  else Writeln('error at ', code);
end;

var
  s, t: string;
  i: Integer;
  n: LongInt;
  w: Word;
  b: Byte;
  r: Real;
  ok: Boolean;
  code: Integer;

begin
  { Str with widths }
  for i := 0 to 4 do
  begin
    Str(i * 1234:i * 2, s);
    Writeln('[', s, ']');
  end;
  Str(-42:6, s); Writeln('[', s, ']');
  w := 65535; Str(w, s); Writeln('word ', s, ' length ', Length(s));
  b := 200; Str(b:5, s); Writeln('byte [', s, ']');
  Str(3.14159:8:3, s); Writeln('[', s, ']');
  Str(-2.5:10:1, s); Writeln('[', s, ']');
  Str(1/3:1:6, s); Writeln('[', s, ']');
  Str(100.0:10:0, s); Writeln('[', s, ']');

  TryInt('123');
  TryInt('-77');
  TryInt('12a');
  TryInt('+19');
  TryInt('$FF');
  TryInt('99999');
  TryReal('2.5');
  TryReal('-0.125');
  TryReal('1e3');
  TryReal('1.2.3');

  { number bases }
  for i := 1 to 6 do
  begin
    n := LongInt(i) * 1000 - 37;
    Writeln(n:6, ToBase(n, 2):16, ToBase(n, 8):8, ToBase(n, 16):6);
  end;
  Writeln(ToBase(-255, 16), ' ', ToBase(0, 2));
  n := FromBase('7fff', 16, ok); Writeln(n, ' ', ok);
  n := FromBase('101101', 2, ok); Writeln(n, ' ', ok);
  n := FromBase('129', 8, ok); Writeln(n, ' ', ok);

  { round trip: numbers to text and back }
  t := '';
  for i := 1 to 8 do
  begin
    Str(i * i * i, s);
    t := t + s + ';';
  end;
  Writeln(t);
  n := 0;
  while Pos(';', t) > 0 do
  begin
    s := Copy(t, 1, Pos(';', t) - 1);
    Delete(t, 1, Pos(';', t));
    Val(s, i, code);
    if code = 0 then n := n + i;
  end;
  Writeln('sum of cubes 1..8 = ', n);
  r := 0;
  for i := 1 to 10 do
  begin
    Str(i / 4:0:2, s);
    Val(s, r, code);
    Write(s, '=', Round(r * 100), ' ');
  end;
  Writeln;
end.
