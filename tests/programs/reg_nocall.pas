program RegNoCall;
{ Loops without calls, the ones whose variables the optimizer may keep in
  registers, each with a second way to the same memory: a pointer to a
  global or to a local, a VAR parameter that names a global the loop also
  uses, an indexed element that is also used as a fixed element, a record
  copied as a whole while one of its fields is in use, WITH on a pointer,
  the outer variables of nested routines, typed constants, variant fields,
  a list walked by one pointer and changed through another, the fields of
  Self reached through a pointer; and loops with more variables than
  registers, left by Break, Exit and Goto. Each printed value shows a copy
  that was not written back or not loaded again. }
label
  9;
type
  PInteger = ^Integer;
  Rec = record
    a, b, c: Integer;
  end;
  BigRec = record
    x: Integer;
    fill: array[1..12] of Integer;
    y: Integer;
  end;
  PRec = ^Rec;
  PNode = ^Node;
  Node = record
    val: Integer;
    next: PNode;
  end;
  Variant = record
    case Integer of
      0: (i: Integer);
      1: (w: Word; hi: Word);
      2: (p: Pointer);
  end;
  Counter = object
    n, total: Integer;
    self2: ^Counter;
    procedure Run(times: Integer);
  end;

const
  tcount: Integer = 5;
  tsum: Integer = 0;

var
  g, h, k, s: Integer;
  vr: Variant;
  pg: PInteger;
  arr: array[0..7] of Integer;
  gr, gr2: Rec;
  big1, big2: BigRec;
  nodes: array[1..6] of Node;
  cnt: Counter;

procedure ViaVar(var x: Integer; n: Integer);
var
  i: Integer;
begin
  for i := 1 to n do
  begin
    g := g + i;
    x := x + 100;
    g := g * 2 mod 100000;
    h := h + g;
  end;
end;

procedure Pointers;
var
  a, b, i: Integer;
  pa: PInteger;
begin
  { A global and a pointer to it. }
  g := 1;
  s := 0;
  pg := @g;
  for k := 1 to 10 do
  begin
    g := g + k;
    pg^ := pg^ * 3 mod 1000;
    s := s + g;
    g := g + 1;
    s := s + pg^;
  end;
  writeln('pointer to global: ', g, ' ', s, ' ', k);
  { A local, its address taken, and the FOR control variable read through
    a pointer. }
  a := 0;
  b := 0;
  pa := @a;
  for i := 1 to 10 do
  begin
    a := a + i;
    pa^ := pa^ + 1000;
    b := b + a;
    if i = 5 then pa := @i;
    if i > 5 then b := b + pa^;
  end;
  writeln('pointer to local: ', a, ' ', b);
  { A VAR parameter that names a global the callee's loop uses. }
  g := 3;
  h := 0;
  ViaVar(g, 6);
  writeln('var parameter is the global: ', g, ' ', h);
end;

procedure Indexed;
var
  la: array[0..7] of Integer;
  i, t: Integer;
begin
  for i := 0 to 7 do
  begin
    arr[i] := i;
    la[i] := i * 2;
  end;
  t := 0;
  for i := 1 to 12 do
  begin
    arr[0] := arr[0] + 1;
    la[0] := la[0] + 2;
    arr[i and 7] := arr[i and 7] + 10;
    la[(i + 1) and 7] := la[(i + 1) and 7] + 20;
    t := t + arr[0] + la[0];
  end;
  writeln('indexed: ', arr[0], ' ', arr[1], ' ', la[0], ' ', la[1], ' ', t);
end;

procedure Records;
var
  r: Rec;
  pr: PRec;
  i: Integer;
begin
  gr.a := 1;
  gr.b := 2;
  gr.c := 3;
  r.a := 0;
  r.b := 0;
  r.c := 0;
  for i := 1 to 8 do
  begin
    gr.a := gr.a + i;
    gr2 := gr;
    gr.b := gr2.a + gr.b;
    r.c := r.c + gr.a;
    r := gr2;
    r.c := r.c + i;
    gr2.c := r.c;
  end;
  writeln('record copy: ', gr.a, ' ', gr.b, ' ', gr2.a, ' ', gr2.c, ' ', r.a, ' ', r.c);
  big1.x := 0;
  big1.y := 0;
  big2.x := 0;
  for i := 1 to 6 do
  begin
    big1.x := big1.x + i;
    big1.y := big1.y + big1.x;
    big2 := big1;
    big1.x := big2.y;
  end;
  writeln('large record copy: ', big1.x, ' ', big1.y, ' ', big2.x, ' ', big2.y);
  pr := @gr;
  gr.a := 0;
  for i := 1 to 5 do
    with pr^ do
    begin
      a := a + i;
      gr.a := gr.a * 2;
      b := a + gr.a;
    end;
  writeln('with pointer: ', gr.a, ' ', gr.b);
end;

procedure Lists;
var
  p, q: PNode;
  i, sum: Integer;
begin
  for i := 1 to 6 do
  begin
    nodes[i].val := i;
    if i < 6 then nodes[i].next := @nodes[i + 1] else nodes[i].next := nil;
  end;
  sum := 0;
  p := @nodes[1];
  q := @nodes[3];
  while p <> nil do
  begin
    sum := sum + p^.val;
    q^.val := q^.val + 100;
    p^.val := p^.val + 1;
    if p = q then q := @nodes[6];
    p := p^.next;
  end;
  writeln('list: ', sum, ' ', nodes[1].val, ' ', nodes[3].val, ' ', nodes[6].val);
end;

procedure Outer(n: Integer);
var
  a, b, i: Integer;

  procedure Inner;
  var
    j, t: Integer;
  begin
    t := 0;
    for j := 1 to n do
    begin
      a := a + j;
      t := t + a;
      b := b + t;
      n := n - 1;
    end;
    a := a + t;
  end;

begin
  a := 1;
  b := 0;
  Inner;
  for i := 1 to 4 do
  begin
    a := a + i;
    b := b + a;
  end;
  writeln('nested: ', a, ' ', b, ' ', n);
end;

{ Typed constants as loop variables, one of them reached through a
  pointer; the fields of a variant record that share their memory. }
procedure Shared;
var
  i: Integer;
  pc: PInteger;
  lv: Variant;
begin
  pc := @tcount;
  for i := 1 to 6 do
  begin
    tsum := tsum + tcount;
    pc^ := pc^ + i;
    tcount := tcount + 1;
  end;
  writeln('typed constants: ', tcount, ' ', tsum);
  vr.i := 0;
  lv.i := 65535;
  for i := 1 to 5 do
  begin
    vr.i := vr.i + 70000;
    vr.w := vr.w + 1;
    vr.hi := vr.hi + 2;
    lv.i := lv.i + 1;
    lv.w := lv.w + 3;
    vr.i := vr.i + lv.i;
  end;
  writeln('variant: ', vr.i, ' ', vr.w, ' ', vr.hi, ' ', lv.i, ' ', lv.hi);
end;

{ A loop three routines deep that reaches every level's variables. }
procedure Level1;
var
  a, i: Integer;

  procedure Level2;
  var
    b: Integer;

    procedure Level3;
    var
      c, j: Integer;
    begin
      c := 0;
      for j := 1 to 6 do
      begin
        a := a + j;
        b := b + a;
        c := c + b;
        i := i + 1;
      end;
      b := b + c;
    end;

  begin
    b := 10;
    Level3;
    a := a + b;
  end;

begin
  a := 1;
  i := 0;
  Level2;
  writeln('three deep: ', a, ' ', i);
end;

procedure Counter.Run(times: Integer);
var
  i: Integer;
begin
  for i := 1 to times do
  begin
    n := n + 1;
    self2^.n := self2^.n + 10;
    total := total + n;
    self2^.total := self2^.total * 2 mod 10007;
  end;
end;

{ Many variables, no calls, three loops deep, left by Break, Exit and
  Goto. }
function Many(limit: Integer): Integer;
label
  5;
var
  a, b, c, last, v1, v2, v3, v4, v5, v6, v7, v8: Integer;
begin
  last := 0;
  v1 := 1; v2 := 2; v3 := 3; v4 := 4; v5 := 5; v6 := 6; v7 := 7; v8 := 8;
  Many := -1;
  for a := 1 to 5 do
  begin
    last := a;
    b := 0;
    while b < 4 do
    begin
      b := b + 1;
      c := 0;
      repeat
        c := c + 1;
        v1 := v1 + c;
        v2 := v2 + v1 and 7;
        v3 := v3 + v2 xor c;
        v4 := v4 + v3 and 15;
        v5 := v5 + v4 - v1;
        v6 := v6 + v5 and 31;
        v7 := v7 + v6 - v2;
        v8 := v8 + v7 and 63;
        if v8 > limit then goto 5;
        if v8 > limit div 2 then Break;
        if v7 > limit then
        begin
          Many := v1 + v2;
          Exit;
        end;
      until c = 3;
      if c < 3 then Break;
    end;
  end;
5:
  Many := last * 1000000 + b * 100000 + c * 10000 + v1 + v2 + v3 + v4 + v5 + v6 + v7 + v8;
end;

begin
  Pointers;
  Indexed;
  Records;
  Lists;
  Outer(5);
  Shared;
  Level1;
  cnt.n := 0;
  cnt.total := 1;
  cnt.self2 := @cnt;
  cnt.Run(7);
  writeln('self through a pointer: ', cnt.n, ' ', cnt.total);
  writeln('many: ', Many(100), ' ', Many(1000), ' ', Many(100000));
  { The main program's loop, left by goto. }
  s := 0;
  for k := 1 to 100 do
  begin
    s := s + k;
    if s > 1000 then goto 9;
  end;
9:
  writeln('main: ', k, ' ', s);
end.
