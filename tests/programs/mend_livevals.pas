program MendLiveVals;
{ Values held in registers survive the operations that need fixed
  registers: calls of REGISTER routines (their arguments go to eax, edx,
  ecx), method calls, procedural-variable calls, record arguments,
  divisions (edx:eax and the divisor register), string concatenation
  (which uses edi) and byte-to-real conversion, each inside expressions
  whose other operands are already in registers. }
type
  Rec = record
    a, b, c: Integer;
  end;
  Counter = object
    n: Integer;
    constructor Init(v: Integer);
    function Get(k: Integer): Integer;
    function Twice: Integer; virtual;
    function Combo(k: Integer): Integer;
    function Label_(const t: String): String;
  end;
  IntFunc = function(k: Integer): Integer;

var
  a, b, c, d, e, f, g, h, k, n, m: Integer;
  bt: Byte;
  r, x: Double;
  s1, s2, s: String;
  rc: Rec;
  cn: Counter;
  pf: IntFunc;
  arr: array[1..5] of Integer;

constructor Counter.Init(v: Integer);
begin
  n := v;
end;

function Counter.Get(k: Integer): Integer;
begin
  Get := n * 10 + k;
end;

function Counter.Twice: Integer;
begin
  Twice := n * 2;
end;

function Counter.Label_(const t: String): String;
var
  u: String;
begin
  u := t + '#' + Chr(Ord('0') + n);
  n := n + 1;
  u := u + t;
  n := n - 1;
  Label_ := u;
end;

{ Self stays reachable across calls, divisions and concatenations made
  inside a method }
function Counter.Combo(k: Integer): Integer;
var
  q: Integer;
begin
  q := Get(k) * n + Twice div (k + 1) + n;
  q := q + n * Get(Twice) - (n * k) div (n + 1) + Twice * n;
  Combo := q + Length(Label_('ab') + Label_('cde')) * n + n mod k;
end;

function RAdd(p, q: Integer): Integer; register;
begin
  RAdd := p + q;
end;

function RMix(p, q, t: Integer): Integer; register;
begin
  RMix := p * 100 + q * 10 + t;
end;

function RNeg(p: Integer): Integer; register;
begin
  RNeg := -p;
end;

function Sq(k: Integer): Integer;
begin
  Sq := k * k;
end;

function Cube(k: Integer): Integer;
begin
  Cube := k * k * k;
end;

function SumRec(q: Rec): Integer;
begin
  SumRec := q.a + q.b * 2 + q.c * 3;
  q.a := 0;
end;

function StrLen(const t: String): Integer;
begin
  StrLen := Length(t);
end;

function ByteHalf(v: Byte): Double;
begin
  ByteHalf := v + 0.5;
end;

begin
  a := 7; b := 100; c := 9; d := 4; e := 3; f := 11; g := 2; h := 5;

  { REGISTER routines called with values already in eax, edx, ecx }
  n := a * b + RAdd(c, d);
  writeln('reg 1: ', n);
  n := a * b + RAdd(c * d, e) * (f - g);
  writeln('reg 2: ', n);
  n := (a + b) * (c + d) - RMix(e, f, g) + RNeg(h) * (a - c);
  writeln('reg 3: ', n);
  n := RAdd(RAdd(a, b), RAdd(c, RNeg(d))) + a * RMix(b div 10, c mod 4, RAdd(e, 1));
  writeln('reg 4: ', n);
  for k := 1 to 5 do arr[k] := RAdd(k, k * k) - RNeg(k) * a;
  writeln('reg 5: ', arr[1], ' ', arr[2], ' ', arr[3], ' ', arr[4], ' ', arr[5]);
  n := arr[a - 5] * RMix(arr[1], arr[2], arr[3]) + arr[b div 25];
  writeln('reg 6: ', n);

  { a + f(x) * (b div c) and divisions inside expressions }
  n := a + Sq(e) * (b div c);
  writeln('div 1: ', n);
  n := a * b + (c * d) div (e + 1) + (f * g) mod (h - 1) - b div (a - 3);
  writeln('div 2: ', n);
  n := (a + b) * ((c + d) div e) + ((f + g) mod h) * (b div (c div e)) + a;
  writeln('div 3: ', n);
  n := Cube(e) + (b div Sq(d - 2)) * (a mod (Sq(g) - 1)) + Sq(h) div e;
  writeln('div 4: ', n);
  m := -b;
  n := a * c + m div d + m mod e + (a * b) div m - Sq(c) mod (m div 10);
  writeln('div 5: ', n);

  { method calls and procedural variables }
  cn.Init(4);
  n := a * b + cn.Get(c) * (d + e) + cn.Twice;
  writeln('meth 1: ', n);
  n := (a + b) * (c - d) + cn.Get(cn.Twice) - (e * f) div cn.Get(1);
  writeln('meth 2: ', n);
  writeln('meth 3: ', cn.Combo(3), ' ', a * cn.Combo(5) + b div cn.Combo(1), ' ', cn.n);
  s := cn.Label_('x') + cn.Label_('yz');
  writeln('meth 4: ', s, ' ', cn.n);
  pf := Sq;
  n := a * b + pf(c) * (d + e);
  writeln('proc 1: ', n);
  pf := Cube;
  n := (a + b) * (c - d) + pf(e) - pf(g) * (f div g) + pf(pf(g) - 6);
  writeln('proc 2: ', n);

  { record arguments }
  rc.a := 1; rc.b := 2; rc.c := 3;
  n := a * b + SumRec(rc) * (c + d);
  writeln('rec 1: ', n, ' ', rc.a);
  n := (a + b) * (c - d) + SumRec(rc) - e * SumRec(rc) + f;
  writeln('rec 2: ', n);

  { string concatenation inside expressions }
  s1 := 'abc'; s2 := 'defgh';
  n := a * b + Length(s1 + s2) * (c + d);
  writeln('str 1: ', n);
  n := (a + b) * (c - d) + StrLen(s1 + s2 + s1) - e * StrLen(s2 + 'xy');
  writeln('str 2: ', n);
  s := s1 + s2;
  n := a * b + Length(s + 'z') + Ord(s[4]) * c;
  writeln('str 3: ', n, ' ', s);
  n := a + b * c + StrLen(s1 + 'x' + s2 + 'y');
  writeln('str 4: ', n);

  { byte to real }
  bt := 200;
  r := bt + 0.5;
  writeln('real 1: ', r:0:2);
  x := 1.25;
  r := x * a + bt + 0.5 + b;
  writeln('real 2: ', r:0:2);
  r := (bt + 0.5) * (bt - 0.5) / (a + bt);
  writeln('real 3: ', r:0:4);
  n := a * b + Trunc(bt + 0.5) * c + Round(ByteHalf(bt)) - d;
  writeln('real 4: ', n);
  r := ByteHalf(bt) + bt + ByteHalf(bt + 1) * bt;
  writeln('real 5: ', r:0:2);
end.
