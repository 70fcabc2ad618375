program MendBlock3;
{ Records of 3 bytes (and of 5, 6 and 7 bytes) are copied exactly: by
  assignment between variables, array elements, fields and pointers, as
  value parameters and as function results; the bytes next to the copy
  stay untouched. }
type
  R3 = record
    a, b, c: Char;
  end;
  R5 = record
    x: Integer;
    t: Char;
  end;
  R6 = record
    w1, w2, w3: Word;
  end;
  R7 = record
    p: array[1..7] of Byte;
  end;
  Holder = record
    before: Byte;
    r: R3;
    after: Byte;
  end;
  PR3 = ^R3;
var
  x, y: R3;
  arr: array[1..5] of R3;
  h1, h2: Holder;
  p: PR3;
  r5a, r5b: R5;
  r6a, r6b: R6;
  r7a, r7b: R7;
  i: Integer;

procedure Show(const s: String; q: R3);
begin
  writeln(s, ' ', q.a, q.b, q.c);
  q.a := '#';
end;

function Make(a, b, c: Char): R3;
var
  t: R3;
begin
  t.a := a; t.b := b; t.c := c;
  Make := t;
end;

function Rotate(q: R3): R3;
var
  t: R3;
begin
  t.a := q.b; t.b := q.c; t.c := q.a;
  Rotate := t;
end;

procedure ShowArr;
var
  k: Integer;
begin
  for k := 1 to 5 do write(arr[k].a, arr[k].b, arr[k].c, ' ');
  writeln;
end;

begin
  x.a := 'a'; x.b := 'b'; x.c := 'c';
  y := x;
  writeln('copy ', y.a, y.b, y.c);
  for i := 1 to 5 do arr[i] := Make(Chr(Ord('0') + i), '-', Chr(Ord('A') + i));
  ShowArr;
  arr[2] := x;
  arr[4] := arr[5];
  ShowArr;
  Show('param', arr[3]);
  Show('param', x);
  writeln('after param ', x.a, x.b, x.c);
  y := Rotate(x);
  Show('rotated', y);
  Show('twice', Rotate(Rotate(x)));
  h1.before := 11; h1.after := 22;
  h2.before := 33; h2.after := 44;
  h1.r := x;
  h2.r := h1.r;
  writeln('fields ', h2.before, ' ', h2.r.a, h2.r.b, h2.r.c, ' ', h2.after, ' ', h1.before, ' ', h1.after);
  New(p);
  p^ := y;
  arr[1] := p^;
  p^ := arr[3];
  writeln('pointer ', p^.a, p^.b, p^.c, ' ', arr[1].a, arr[1].b, arr[1].c);
  Dispose(p);
  ShowArr;
  { other small sizes }
  r5a.x := -123456; r5a.t := 'Z';
  r5b := r5a;
  r6a.w1 := 1; r6a.w2 := 65535; r6a.w3 := 300;
  r6b := r6a;
  for i := 1 to 7 do r7a.p[i] := i * 30;
  r7b := r7a;
  writeln('r5 ', r5b.x, ' ', r5b.t, ' r6 ', r6b.w1, ' ', r6b.w2, ' ', r6b.w3);
  for i := 1 to 7 do write(r7b.p[i], ' ');
  writeln;
end.
