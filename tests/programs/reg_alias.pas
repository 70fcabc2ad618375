program RegAlias;
{ Variables that a loop uses often, changed behind the loop's back: through
  VAR parameters, through pointers (to locals taken with @, to globals, to
  record fields and array elements), through absolute overlays and inside
  WITH statements, for Integer, Byte, Word, Pointer and Double variables,
  globals, locals, parameters and FOR control variables. A copy of a
  variable kept in a register that is not written back before such an
  access, or not reloaded after it, shows in the printed values. }
type
  PInteger = ^Integer;
  PByte = ^Byte;
  PWord = ^Word;
  PDouble = ^Double;
  PPointer = ^Pointer;
  Rec = record
    a, b: Integer;
    w: Word;
    bt: Byte;
    d: Double;
  end;
  PRec = ^Rec;
  IntArr = array[0..7] of Integer;

var
  gi, gj, gk, gsum: Integer;
  gb: Byte;
  gw: Word;
  gd: Double;
  gp: Pointer;
  gpi: PInteger;
  gover: Integer;
  gbytes: array[0..3] of Byte absolute gover;
  gwords: array[0..1] of Word absolute gover;
  gr, gr2: Rec;
  gpr: PRec;
  garr: IntArr;
  gfor: Integer;

procedure IncVar(var x: Integer; by: Integer);
begin
  x := x + by;
end;

procedure SetByte(var b: Byte; v: Byte);
begin
  b := v;
end;

procedure SetWord(var w: Word; v: Word);
begin
  w := v;
end;

procedure ScaleDouble(var d: Double; f: Double);
begin
  d := d * f;
end;

procedure SetPtr(var p: Pointer; q: Pointer);
begin
  p := q;
end;

function ReadVar(var x: Integer): Integer;
begin
  ReadVar := x;
end;

function ReadPtr(p: PInteger): Integer;
begin
  ReadPtr := p^;
end;

procedure SwapInts(var x, y: Integer);
var
  t: Integer;
begin
  t := x;
  x := y;
  y := t;
end;

{ Globals as loop counter and accumulator, changed by VAR arguments. }
procedure VarGlobals;
var
  k: Integer;
begin
  gsum := 0;
  gi := 0;
  gb := 1;
  gw := 10;
  gd := 1.0;
  for k := 1 to 10 do
  begin
    gsum := gsum + k;
    gi := gi + 1;
    gb := gb + 2;
    gw := gw + 100;
    gd := gd + 0.25;
    if k mod 3 = 0 then IncVar(gsum, 100);
    if k = 5 then IncVar(gi, 1000);
    if k = 6 then SetByte(gb, 7);
    if k = 7 then SetWord(gw, 40000);
    if k = 8 then ScaleDouble(gd, 4.0);
    gsum := gsum + gi + gb + gw;
  end;
  writeln('var globals: ', gsum, ' ', gi, ' ', gb, ' ', gw, ' ', gd:0:3);
  { The loop bound itself changed by a VAR argument inside a WHILE loop. }
  gi := 0;
  gj := 10;
  gsum := 0;
  while gi < gj do
  begin
    gsum := gsum + gi * gj;
    if gi = 2 then IncVar(gj, -4);
    gi := gi + 1;
  end;
  writeln('var bound: ', gi, ' ', gj, ' ', gsum);
end;

{ Locals and parameters changed by VAR arguments; the WHILE counter too. }
procedure VarLocals(n: Integer; d: Double);
var
  s, t, i: Integer;
  b: Byte;
  w: Word;
  p: Pointer;
begin
  s := 0;
  t := 1;
  b := 0;
  w := 0;
  p := nil;
  i := 0;
  while i < n do
  begin
    s := s + i;
    t := t + s;
    b := b + 3;
    w := w + 500;
    d := d + 0.5;
    if i = 3 then
    begin
      IncVar(s, 7);
      SetByte(b, 200);
      SetWord(w, 60000);
      ScaleDouble(d, 2.0);
      SetPtr(p, @s);
    end;
    if i = 5 then IncVar(n, -2);
    if i = 1 then IncVar(i, 1);
    if i = 6 then SwapInts(s, t);
    s := s + b + w;
    t := (t xor s) mod 100000;
    i := i + 1;
  end;
  writeln('var locals: ', s, ' ', t, ' ', i, ' ', n, ' ', b, ' ', w, ' ', d:0:2, ' ', p = @s);
end;

{ A FOR control variable read by the callee through its address, a
  global FOR control variable read by a callee, a function result built in
  a loop and read through a VAR argument. }
function SumReadBack(n: Integer): Integer;
var
  k, acc: Integer;
begin
  acc := 0;
  for k := 1 to n do
    acc := acc + ReadPtr(@k) * k + ReadVar(acc);
  SumReadBack := acc;
end;

function GlobalCounter: Integer;
begin
  GlobalCounter := gfor * 10;
end;

procedure ForVariables;
var
  s: Integer;
begin
  s := 0;
  for gfor := 1 to 6 do
    s := s + GlobalCounter + gfor;
  writeln('for read back: ', SumReadBack(6), ' ', s);
end;

{ Pointers to locals taken with @, to globals, to Byte/Word/Double and to a
  pointer variable, written and read inside the loop. }
procedure Pointers;
var
  a, b, k: Integer;
  pa, pb: PInteger;
  bt: Byte;
  pbt: PByte;
  w: Word;
  pw: PWord;
  d: Double;
  pd: PDouble;
  p: Pointer;
  pp: PPointer;
begin
  a := 0;
  b := 0;
  gj := 0;
  bt := 0;
  w := 0;
  d := 0;
  p := nil;
  pa := @a;
  pb := @gj;
  pbt := @bt;
  pw := @w;
  pd := @d;
  pp := @p;
  for k := 1 to 8 do
  begin
    a := a + k;
    pa^ := pa^ * 2;
    a := a + 1;
    b := b + pa^;
    gj := gj + a;
    pb^ := pb^ - k;
    gj := gj + 1;
    bt := bt + 1;
    pbt^ := pbt^ + 10;
    w := w + 1000;
    pw^ := pw^ div 2;
    d := d + 1;
    pd^ := pd^ * 1.5;
    if odd(k) then p := @a else p := @b;
    pp^ := @gj;
    b := b + PInteger(p)^;
  end;
  writeln('pointers: ', a, ' ', b, ' ', gj, ' ', bt, ' ', w, ' ', d:0:4, ' ', p = @gj);
  { A global pointer to a local, the value changed by a routine that only
    knows the pointer. }
  a := 5;
  gpi := @a;
  for k := 1 to 5 do
  begin
    a := a + 1;
    IncVar(gpi^, 100);
    a := a * 2;
  end;
  writeln('global pointer to local: ', a);
  { A pointer to an array element and to a record field, the index variable
    and the field used in the same loop. }
  for k := 0 to 7 do garr[k] := k;
  gr.a := 0;
  gr.b := 0;
  pa := @garr[3];
  pb := @gr.b;
  for k := 0 to 7 do
  begin
    garr[k] := garr[k] + pa^;
    gr.b := gr.b + garr[k];
    pb^ := pb^ + 1;
    gr.a := gr.a + gr.b;
    if k = 3 then pa := @gr.a;
  end;
  writeln('element and field: ', garr[0], ' ', garr[3], ' ', garr[7], ' ', gr.a, ' ', gr.b);
end;

{ A pointer parameter that points at the caller's loop variable. }
procedure AddThrough(p: PInteger; v: Integer);
begin
  p^ := p^ + v;
end;

procedure PointerArguments;
var
  s, k: Integer;
begin
  s := 0;
  gk := 0;
  for k := 1 to 10 do
  begin
    s := s + k;
    gk := gk + s;
    AddThrough(@s, 1000);
    AddThrough(@gk, -1);
    s := s - 900;
  end;
  writeln('pointer arguments: ', s, ' ', gk);
end;

{ absolute overlays of globals, locals and parameters. }
procedure Overlays(n: Integer);
var
  x, k, s: Integer;
  xb: array[0..3] of Byte absolute x;
  xw: Word absolute x;
  nb: Byte absolute n;
  d: Double;
  dl: array[0..1] of Integer absolute d;
begin
  gover := 0;
  x := 0;
  s := 0;
  d := 0;
  for k := 1 to 6 do
  begin
    gover := gover + 256;
    gbytes[0] := gbytes[0] + 1;
    gover := gover + 1;
    s := s + gwords[0];
    x := x + 300;
    xb[0] := k;
    xw := xw + 1;
    s := s + x;
    n := n + 2;
    nb := nb + 1;
    s := s + n;
    dl[0] := 0;
    dl[1] := 0;
    d := d + k;
  end;
  writeln('absolute: ', gover, ' ', gbytes[0], ' ', gbytes[1], ' ', x, ' ', xb[1], ' ', n, ' ', s, ' ', d:0:1);
end;

{ WITH statements: fields changed through a pointer to the same record and
  directly; the record pointer changed inside the WITH. }
procedure WithStatements;
var
  k: Integer;
  r: Rec;
  pr: PRec;
begin
  r.a := 0;
  r.b := 0;
  r.w := 0;
  r.bt := 0;
  r.d := 0;
  pr := @r;
  with r do
    for k := 1 to 5 do
    begin
      a := a + k;
      pr^.a := pr^.a * 3;
      b := b + a;
      w := w + 7;
      r.w := r.w * 2;
      bt := bt + 1;
      pr^.bt := pr^.bt + 10;
      d := d + 0.5;
      pr^.d := pr^.d * 2;
    end;
  writeln('with: ', r.a, ' ', r.b, ' ', r.w, ' ', r.bt, ' ', r.d:0:2);
  gr.a := 1;
  gr2.a := 100;
  gpr := @gr;
  with gpr^ do
    for k := 1 to 4 do
    begin
      a := a + 1;
      if k = 2 then gpr := @gr2;
      gpr^.a := gpr^.a + 10;
      a := a * 2;
    end;
  writeln('with pointer: ', gr.a, ' ', gr2.a);
end;

begin
  VarGlobals;
  VarLocals(9, 1.0);
  ForVariables;
  Pointers;
  PointerArguments;
  Overlays(1);
  WithStatements;
end.
