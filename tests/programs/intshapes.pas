program IntShapes;
{ Integer statement shapes: FOR loops over constant ranges at the edges of
  their control variable's type (to and downto; byte, shortint, word, char,
  enumeration, longint), read-modify-write assignments of globals, locals,
  VAR parameters and array elements of every width, and multiplications by
  constants of every kind, each printed. }
type
  Colour = (Red, Green, Blue, Cyan);
var
  b: Byte;
  si: ShortInt;
  w: Word;
  c: Char;
  e: Colour;
  i, n, s, t: Longint;
  bs, bt: Byte;
  ws: Word;
  a: array[1..8] of Longint;
  flags: array[0..20] of Boolean;

procedure Show(const what: String; v: Longint);
begin
  WriteLn(what, ' ', v);
end;

procedure Bump(var x: Longint; var y: Byte; d: Longint);
begin
  x := x + d;
  x := x xor (d * 3);
  x := x - (d and 7);
  y := y + Byte(d and 15);
  y := y or 1;
end;

function Local(k: Longint): Longint;
var
  u, v: Longint;
  h: Word;
begin
  u := k;
  v := 3;
  h := 60000;
  u := u + v;
  u := u and (k or 255);
  v := v - u;
  h := h + Word(k and 1023);
  v := v xor u;
  Local := u + v + h;
end;

function Times(x: Longint): Longint;
begin
  Times := x * 2 + x * 3 + x * 5 + x * 7 + x * 9 + x * 10 + x * 11 + x * 13 + x * 24 + x * 33
    + x * 40 + x * 63 + x * 75 + x * 91 + x * 100 + x * 143 + x * 1000 + x * 1024 + x * 1200
    + x * 0 + x * 1 + x * (-3) + x * (-1200);
end;

begin
  { constant ranges that always run }
  n := 0; s := 0;
  for b := 0 to 255 do begin Inc(n); s := s + b end;
  Show('byte up', n); Show('byte up sum', s);
  n := 0; s := 0;
  for b := 255 downto 0 do begin Inc(n); s := s + b end;
  Show('byte down', n); Show('byte down sum', s);
  n := 0; s := 0;
  for b := 200 to 200 do begin Inc(n); s := s + b end;
  Show('byte once', n); Show('byte once sum', s);
  n := 0; s := 0;
  for si := -128 to 127 do begin Inc(n); s := s + si end;
  Show('shortint up', n); Show('shortint up sum', s);
  n := 0; s := 0;
  for si := 127 downto -128 do begin Inc(n); s := s + si end;
  Show('shortint down', n); Show('shortint down sum', s);
  n := 0; s := 0;
  for si := -5 downto -7 do begin Inc(n); s := s + si end;
  Show('shortint negative', n); Show('shortint negative sum', s);
  n := 0; s := 0;
  for w := 65530 to 65535 do begin Inc(n); s := s + w end;
  Show('word top', n); Show('word top sum', s);
  n := 0; s := 0;
  for w := 65535 downto 65533 do begin Inc(n); s := s + w end;
  Show('word down', n); Show('word down sum', s);
  n := 0; s := 0;
  for c := 'a' to 'z' do begin Inc(n); s := s + Ord(c) end;
  Show('char up', n); Show('char up sum', s);
  n := 0; s := 0;
  for c := #255 downto #250 do begin Inc(n); s := s + Ord(c) end;
  Show('char down', n); Show('char down sum', s);
  n := 0; s := 0;
  for e := Red to Cyan do begin Inc(n); s := s + Ord(e) end;
  Show('enum up', n); Show('enum up sum', s);
  n := 0; s := 0;
  for e := Cyan downto Green do begin Inc(n); s := s + Ord(e) end;
  Show('enum down', n); Show('enum down sum', s);
  n := 0; s := 0;
  for i := MaxLongint - 3 to MaxLongint do begin Inc(n); s := s + (i - MaxLongint) end;
  Show('maxint up', n); Show('maxint up sum', s);
  n := 0; s := 0;
  for i := -MaxLongint - 1 to -MaxLongint + 2 do begin Inc(n); s := s + (i + MaxLongint) end;
  Show('minint up', n); Show('minint up sum', s);
  n := 0; s := 0;
  for i := -MaxLongint + 1 downto -MaxLongint - 1 do begin Inc(n); s := s + (i + MaxLongint) end;
  Show('minint down', n); Show('minint down sum', s);
  n := 0; s := 0;
  for i := -3 to 3 do begin Inc(n); s := s + i * i end;
  Show('negative start', n); Show('negative start sum', s);
  n := 0;
  for i := 0 to 0 do Inc(n);
  Show('zero once', n);
  { constant ranges that never run }
  n := 0;
  for i := 1 to 0 do Inc(n);
  for i := 0 downto 1 do Inc(n);
  for b := 255 to 0 do Inc(n);
  for si := -128 downto 127 do Inc(n);
  for c := 'z' to 'a' do Inc(n);
  for e := Cyan to Red do Inc(n);
  for i := MaxLongint to -MaxLongint - 1 do Inc(n);
  Show('empty', n);
  { nested constant loops with Break and Continue }
  n := 0;
  for i := 1 to 10 do
    for t := 10 downto 1 do
    begin
      if t = i then Break;
      if Odd(t) then Continue;
      Inc(n);
    end;
  Show('nested', n);
  { read-modify-write of globals, locals, VAR parameters, elements }
  s := 1000; t := 37; bs := 200; bt := 9; ws := 60000;
  s := s + t;
  s := s and (t * 1000 + 255);
  s := s or (t shl 12);
  s := s xor t;
  s := s - (t + 1);
  bs := bs + bt;
  bs := bs - (bt + 200);
  bs := bs xor bt;
  ws := ws + Word(t * 100);
  Show('global s', s); Show('global bs', bs); Show('global ws', ws);
  s := 5; t := 1000;
  s := t - s;
  s := t + s;
  s := s + s;
  s := (t and 255) or s;
  s := s - Local(s);
  s := s xor -1;
  s := s + (-MaxLongint - 1);
  Show('global mixed', s);
  for i := 1 to 8 do a[i] := i * 11;
  for i := 1 to 8 do
  begin
    a[i] := a[i] + i;
    a[i] := a[i] xor (i * 5);
    a[9 - i] := a[9 - i] - 1;
  end;
  s := 0;
  for i := 1 to 8 do s := s * 7 + a[i];
  Show('array', s);
  n := 17; bt := 10;
  for i := -2 to 5 do Bump(n, bt, i);
  Show('var n', n); Show('var bt', bt);
  s := 0;
  for i := -3 to 3 do s := s + Local(i * 1000);
  Show('locals', s);
  { multiplications by constants }
  for i := -3 to 3 do Show('times', Times(i * 1000 + 7));
  Show('times max', Times(1));
  { boolean array: sieve }
  for i := 0 to 20 do flags[i] := False;
  n := 0;
  i := 2;
  while i <= 20 do
  begin
    if not flags[i] then
    begin
      Inc(n);
      t := i + i;
      while t <= 20 do
      begin
        flags[t] := True;
        t := t + i;
      end;
    end;
    Inc(i);
  end;
  Show('primes', n);
end.
