program oa_basic;
{ Open array parameters: const, value and var forms over the usual element
  types, passed fixed arrays of any bounds, single values and open arrays. }
type
  TPoint = record
    x, y: integer;
  end;
  PInt = ^integer;
  Colour = (red, green, blue);

var
  a10: array[1..10] of integer;
  am: array[-5..5] of integer;
  a0: array[0..0] of integer;
  ac: array['a'..'e'] of integer;
  ae: array[Colour] of integer;
  bytes: array[1..6] of byte;
  chars: array[1..5] of char;
  reals: array[0..3] of real;
  names: array[1..3] of string;
  pts: array[1..4] of TPoint;
  ptrs: array[1..3] of PInt;
  single: integer;
  ch: char;
  i: integer;
  r: real;
  p: TPoint;

function Sum(const v: array of integer): integer;
var i, s: integer;
begin
  s := 0;
  for i := 0 to High(v) do s := s + v[i];
  Sum := s;
end;

procedure Info(const v: array of integer);
begin
  writeln('low=', Low(v), ' high=', High(v), ' size=', SizeOf(v), ' sum=', Sum(v));
end;

function SumBytes(const b: array of byte): integer;
var i, s: integer;
begin
  s := 0;
  for i := Low(b) to High(b) do s := s + b[i];
  SumBytes := s;
end;

procedure ShowChars(const c: array of char);
var i: integer;
begin
  write('[');
  for i := 0 to High(c) do write(c[i]);
  writeln('] ', High(c) + 1, ' chars, ', SizeOf(c), ' bytes');
end;

function Average(const v: array of real): real;
var i: integer; s: real;
begin
  s := 0;
  for i := 0 to High(v) do s := s + v[i];
  Average := s / (High(v) + 1);
end;

function Longest(const s: array of string): string;
var i, best: integer;
begin
  best := 0;
  for i := 1 to High(s) do
    if Length(s[i]) > Length(s[best]) then best := i;
  Longest := s[best];
end;

procedure Shift(var v: array of TPoint; dx, dy: integer);
var i: integer;
begin
  for i := 0 to High(v) do
  begin
    v[i].x := v[i].x + dx;
    v[i].y := v[i].y + dy;
  end;
end;

procedure ShowPoints(const v: array of TPoint);
var i: integer;
begin
  for i := 0 to High(v) do write('(', v[i].x, ',', v[i].y, ')');
  writeln(' size ', SizeOf(v));
end;

function SumTargets(const v: array of PInt): integer;
var i, s: integer;
begin
  s := 0;
  for i := 0 to High(v) do
    if v[i] <> nil then s := s + v[i]^;
  SumTargets := s;
end;

procedure Fill(var v: array of integer; start: integer);
var i: integer;
begin
  for i := 0 to High(v) do v[i] := start + i;
end;

{ A value open array is the routine's own copy. }
function Scramble(v: array of integer): integer;
var i: integer;
begin
  for i := 0 to High(v) do v[i] := v[i] * 100;
  v[0] := -1;
  Scramble := Sum(v);
end;

procedure UpperAll(c: array of char);
var i: integer;
begin
  for i := 0 to High(c) do c[i] := UpCase(c[i]);
  ShowChars(c);
end;

function Max(const v: array of integer): integer;
var i, m: integer;
begin
  m := v[0];
  for i := 1 to High(v) do
    if v[i] > m then m := v[i];
  Max := m;
end;

{ Passed on to other open array parameters. }
function MaxMinusSum(const v: array of integer): integer;
begin
  MaxMinusSum := Max(v) - Sum(v);
end;

procedure Twice(var v: array of integer);
begin
  Fill(v, 7);
  Info(v);
end;

{ Constant indexes. }
function Ends(const v: array of integer): integer;
begin
  Ends := v[0] * 1000 + v[High(v)];
end;

begin
  for i := 1 to 10 do a10[i] := i;
  for i := -5 to 5 do am[i] := i * i;
  a0[0] := 42;
  for ch := 'a' to 'e' do ac[ch] := Ord(ch) - Ord('a') + 1;
  ae[red] := 10; ae[green] := 20; ae[blue] := 30;
  Info(a10);
  Info(am);
  Info(a0);
  Info(ac);
  Info(ae);
  single := 5;
  Info(single);
  writeln('ends ', Ends(a10), ' ', Ends(am), ' ', Ends(a0));

  for i := 1 to 6 do bytes[i] := 250 - i;
  writeln('bytes ', SumBytes(bytes));

  chars[1] := 'h'; chars[2] := 'e'; chars[3] := 'l'; chars[4] := 'l'; chars[5] := 'o';
  ShowChars(chars);
  ShowChars('constant');
  ch := 'z';
  ShowChars(ch);
  UpperAll(chars);
  ShowChars(chars);

  reals[0] := 1.5; reals[1] := 2.5; reals[2] := 3.0; reals[3] := 5.0;
  writeln('average ', Average(reals):0:3);
  r := 9.25;
  writeln('average ', Average(r):0:3);

  names[1] := 'ab'; names[2] := 'abcde'; names[3] := 'abc';
  writeln('longest ', Longest(names));

  for i := 1 to 4 do
  begin
    pts[i].x := i;
    pts[i].y := -i;
  end;
  Shift(pts, 10, 20);
  ShowPoints(pts);
  p.x := 1; p.y := 2;
  Shift(p, 5, 5);
  writeln('p ', p.x, ' ', p.y);

  new(ptrs[1]); ptrs[1]^ := 11;
  ptrs[2] := nil;
  new(ptrs[3]); ptrs[3]^ := 31;
  writeln('targets ', SumTargets(ptrs));

  Fill(a10, 100);
  Info(a10);
  writeln('scrambled ', Scramble(a10), ' caller keeps ', Sum(a10));
  writeln('max-sum ', MaxMinusSum(am));
  Twice(am);
  writeln(am[-5], ' ', am[5]);
  Fill(single, 77);
  writeln('single ', single);
end.
