program RegFlow;
{ Variables changed in loops and read after leaving them by every way out:
  Exit from loops and routines, Break and Continue at each depth of nested
  FOR, WHILE and REPEAT loops, Goto out of loops and into a loop body;
  function results set in loops; recursion whose calls change the caller's
  globals; loops three deep with more live variables than there are free
  registers. A copy of a variable kept in a register that is not written
  back on one of these paths shows in the printed values. }
label
  10, 20;
var
  gsum, gcount, gdepth, gmax, gcalls: Integer;
  gb: Byte;
  gw: Word;
  gd: Double;
  gp: Pointer;
  garr: array[1..20] of Integer;
  i, j: Integer;

{ Exit from inside nested loops: the globals changed so far must be in
  memory when the caller reads them. }
procedure FindFirst(target: Integer);
var
  a, b: Integer;
begin
  gcount := 0;
  for a := 1 to 10 do
    for b := 1 to 10 do
    begin
      gcount := gcount + 1;
      gsum := gsum + a * b;
      gb := a + b;
      gw := a * 100 + b;
      gd := gd + 0.5;
      if a * b = target then Exit;
    end;
  gcount := -1;
end;

{ A function result set in a loop, left by Exit at different depths. }
function FirstDivisible(n, d: Integer): Integer;
var
  k: Integer;
begin
  FirstDivisible := -1;
  k := n;
  while True do
  begin
    if k mod d = 0 then
    begin
      FirstDivisible := k;
      Exit;
    end;
    FirstDivisible := k * 1000;
    k := k + 1;
    if k > n + 50 then Exit;
  end;
end;

function LastResult(n: Integer): Integer;
var
  k, r: Integer;
begin
  r := 0;
  LastResult := 0;
  for k := 1 to n do
  begin
    r := r + k;
    LastResult := r;
    if r > 40 then Break;
    LastResult := r * 2;
  end;
end;

function ResultDouble(n: Integer): Double;
var
  k: Integer;
  x: Double;
begin
  x := 1;
  ResultDouble := 0;
  for k := 1 to n do
  begin
    x := x * 2;
    ResultDouble := x;
    if x > 100 then Exit;
  end;
  ResultDouble := -x;
end;

{ Break and Continue in FOR, WHILE and REPEAT loops nested three deep. }
procedure BreakContinue;
var
  a, b, c, s, t, u, n: Integer;
begin
  s := 0;
  t := 0;
  u := 0;
  n := 0;
  for a := 1 to 6 do
  begin
    b := 0;
    while b < 6 do
    begin
      b := b + 1;
      if b = 2 then Continue;
      c := 0;
      repeat
        c := c + 1;
        s := s + a * b * c;
        if c = 2 then Continue;
        t := t + c;
        if s > 400 + a * 50 then Break;
        u := u + 1;
      until c >= 4;
      n := n + c;
      if b * a > 20 then Break;
      t := t + 1;
    end;
    if a = 5 then Break;
    u := u + b;
  end;
  writeln('break/continue: ', a, ' ', b, ' ', c, ' ', s, ' ', t, ' ', u, ' ', n);
  { The globals changed before Break and Continue. }
  gsum := 0;
  gcount := 0;
  for a := 1 to 100 do
  begin
    gsum := gsum + a;
    if odd(a) then Continue;
    gcount := gcount + 1;
    if gsum > 300 then Break;
    gsum := gsum + 1;
  end;
  writeln('global break/continue: ', a, ' ', gsum, ' ', gcount);
end;

{ Goto out of loops three deep, and into the body of a WHILE loop. }
procedure Gotos;
label
  1, 2, 3, 4;
var
  a, b, c, s, k: Integer;
begin
  s := 0;
  for a := 1 to 5 do
    for b := 1 to 5 do
    begin
      c := 0;
      while c < 5 do
      begin
        c := c + 1;
        s := s + a + b + c;
        gsum := s;
        if s > 100 then goto 1;
      end;
    end;
1:
  writeln('goto out: ', a, ' ', b, ' ', c, ' ', s, ' ', gsum);
  k := 0;
  s := 0;
  goto 3;
  while k < 10 do
  begin
    s := s + 100;
3:
    k := k + 1;
    s := s + k;
    if k = 7 then goto 4;
  end;
4:
  writeln('goto into: ', k, ' ', s);
  { A backward goto that forms a loop, with an exit by goto. }
  k := 0;
  s := 1;
2:
  k := k + 1;
  s := s * 3 mod 1000;
  if s = 1 then goto 4;
  if k < 12 then goto 2;
  writeln('goto loop: ', k, ' ', s);
end;

{ Recursion: every call changes globals that the caller's loop reads
  around the call. }
function Walk(n: Integer): Integer;
var
  k, s: Integer;
begin
  gcalls := gcalls + 1;
  gdepth := gdepth + 1;
  if gdepth > gmax then gmax := gdepth;
  s := n;
  if n > 0 then
    for k := 1 to 2 do
    begin
      s := s + Walk(n - 1) + gcalls;
      gsum := gsum + s;
    end;
  gdepth := gdepth - 1;
  Walk := s mod 10000;
end;

function Fib(n: Integer): Integer;
begin
  if n < 2 then
    Fib := n
  else
    Fib := Fib(n - 1) + Fib(n - 2);
end;

{ Loops three deep with many live variables of several types. }
procedure ManyLive;
var
  a, b, c, v1, v2, v3, v4, v5, v6, v7, v8, v9: Integer;
  b1, b2: Byte;
  w1, w2: Word;
  d1, d2: Double;
  p1, p2: Pointer;
begin
  v1 := 1; v2 := 2; v3 := 3; v4 := 4; v5 := 5; v6 := 6; v7 := 7; v8 := 8; v9 := 9;
  b1 := 0; b2 := 1; w1 := 0; w2 := 1; d1 := 0; d2 := 1;
  p1 := nil; p2 := @v1;
  a := 0;
  repeat
    a := a + 1;
    b := 10;
    while b > 0 do
    begin
      b := b - 3;
      for c := a to a + 3 do
      begin
        v1 := v1 + c;
        v2 := v2 + v1 mod 7;
        v3 := v3 xor v2;
        v4 := v4 + v3 and 15;
        v5 := v5 + v4 mod 11;
        v6 := v6 + v5 mod 13 - b;
        v7 := (v7 * 3 + v6) mod 9973;
        v8 := v8 + v7 mod 17;
        v9 := v9 + v8 mod 19 + v1 mod 3;
        b1 := (b1 + c) mod 200;
        b2 := (b2 * 3) mod 251;
        w1 := (w1 + v7) mod 60000;
        w2 := (w2 + b1) mod 60000;
        d1 := d1 + 0.25;
        d2 := d2 * 1.0625;
        if d2 > 1000 then d2 := 1;
        if odd(c) then
        begin
          p1 := p2;
          p2 := @v9;
        end
        else
          p2 := p1;
      end;
      if v9 > 5000 then Break;
    end;
  until a >= 5;
  writeln('many live: ', a, ' ', b, ' ', v1, ' ', v2, ' ', v3, ' ', v4, ' ', v5, ' ', v6, ' ', v7, ' ', v8, ' ', v9);
  writeln('many live: ', b1, ' ', b2, ' ', w1, ' ', w2, ' ', d1:0:2, ' ', d2:0:4, ' ', p1 = @v1, ' ', p2 = @v9);
end;

begin
  gsum := 0;
  gd := 0;
  FindFirst(42);
  writeln('exit: ', gcount, ' ', gsum, ' ', gb, ' ', gw, ' ', gd:0:1);
  FindFirst(1000);
  writeln('no exit: ', gcount, ' ', gsum, ' ', gb, ' ', gw, ' ', gd:0:1);
  writeln('function results: ', FirstDivisible(10, 7), ' ', FirstDivisible(10, 97), ' ', LastResult(5), ' ',
    LastResult(20), ' ', ResultDouble(5):0:1, ' ', ResultDouble(10):0:1);
  BreakContinue;
  gsum := 0;
  Gotos;
  gsum := 0;
  gcalls := 0;
  gdepth := 0;
  gmax := 0;
  writeln('recursion: ', Walk(4), ' ', gsum, ' ', gcalls, ' ', gdepth, ' ', gmax, ' ', Fib(15));
  ManyLive;
  { Loops of the main program, left by Break and by goto. }
  for i := 1 to 20 do garr[i] := i * i;
  j := 0;
  gsum := 0;
  for i := 1 to 20 do
  begin
    gsum := gsum + garr[i];
    if garr[i] > 150 then Break;
    j := j + 1;
  end;
  writeln('main break: ', i, ' ', j, ' ', gsum);
  for i := 20 downto 1 do
  begin
    j := j + i;
    if j > 100 then goto 10;
  end;
  j := -1;
10:
  writeln('main goto: ', i, ' ', j);
  i := 0;
  repeat
    i := i + 1;
    j := j - i;
    if j < 0 then goto 20;
  until i = 100;
20:
  writeln('main repeat: ', i, ' ', j);
end.
