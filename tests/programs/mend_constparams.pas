program MendConstParams;
{ CONST parameters of scalar types pass their values: byte, shortint,
  char, boolean, word, smallint, integer, enumeration, pointer, single,
  double and extended, given constants, variables, expressions and
  fields, alone and mixed with value and VAR parameters, and passed on
  to further routines. }
type
  Color = (Red, Green, Blue);
  Rec = record
    b: Byte;
    w: Word;
    i: Integer;
  end;
var
  bv: Byte;
  sv: ShortInt;
  cv: Char;
  lv: Boolean;
  wv: Word;
  iv: SmallInt;
  nv: Integer;
  ev: Color;
  pv: ^Integer;
  fv: Single;
  dv: Double;
  xv: Extended;
  rc: Rec;
  out_: Integer;

procedure Ints(const b: Byte; const s: ShortInt; const w: Word; const i: SmallInt; const n: Integer);
begin
  writeln('ints: ', b, ' ', s, ' ', w, ' ', i, ' ', n, ' ', b + s + w + i + n);
end;

procedure Others(const c: Char; const l: Boolean; const e: Color; const p: Pointer);
begin
  writeln('others: ', c, ' ', l, ' ', Ord(e), ' ', p = nil, ' ', Ord(c) + Ord(e));
end;

procedure Reals(const f: Single; const d: Double; const x: Extended);
begin
  writeln('reals: ', f:0:3, ' ', d:0:3, ' ', x:0:3, ' ', f + d + x:0:3);
end;

function Sum3(const a: Integer; b: Integer; const c: Byte): Integer;
begin
  Sum3 := a * 100 + b * 10 + c;
end;

procedure Twice(const a: Integer; var r: Integer);
begin
  r := a * 2;
end;

function Pass(const a: Integer; const c: Char): Integer;
begin
  Pass := Sum3(a, a + 1, Ord(c));
end;

function Deref(const p: Pointer): Integer;
type
  PInt = ^Integer;
begin
  Deref := PInt(p)^;
end;

begin
  bv := 200; sv := -100; wv := 60000; iv := -30000; nv := 123456;
  Ints(bv, sv, wv, iv, nv);
  Ints(1, -1, 2, -2, 3);
  Ints(bv div 2, sv + 1, wv - 1, iv + 1, nv * 2);
  cv := 'q'; lv := True; ev := Blue; pv := nil;
  Others(cv, lv, ev, pv);
  New(pv);
  pv^ := 77;
  Others('A', not lv, Green, pv);
  Others(Succ(cv), bv > 100, Pred(ev), nil);
  writeln('deref: ', Deref(pv));
  Dispose(pv);
  fv := 1.5; dv := -2.25; xv := 1000.125;
  Reals(fv, dv, xv);
  Reals(0.5, 1, 2.5);
  Reals(fv * 2, dv / 3, xv - fv);
  writeln('mixed: ', Sum3(1, 2, 3), ' ', Sum3(nv, -nv, bv), ' ', Pass(5, #1));
  Twice(nv, out_);
  writeln('var: ', out_);
  rc.b := 9; rc.w := 65535; rc.i := -5;
  Ints(rc.b, -rc.b, rc.w, rc.i, rc.i * rc.b);
  writeln('fields: ', Sum3(rc.i, rc.w, rc.b));
end.
