program oa_untyped;
{ Generic routines on untyped VAR and CONST parameters with typecasts, and
  open arrays handed to them (FillChar, Move, own byte routines). }
type
  TBytes = array[0..65519] of byte;
  TInts = array[1..16380] of integer;
  TPair = record
    a, b: integer;
  end;
  TPairs = array[0..99] of TPair;

var
  buf: array[1..8] of byte;
  ints: array[1..5] of integer;
  copy: array[1..5] of integer;
  p, q: TPair;
  pairs: array[1..3] of TPair;
  s: string;
  i: integer;
  r1, r2: real;

procedure Zero(var data; count: integer);
var i: integer;
begin
  for i := 0 to count - 1 do TBytes(data)[i] := 0;
end;

function Checksum(const data; count: integer): integer;
var i, s: integer;
begin
  s := 0;
  for i := 0 to count - 1 do s := (s * 31 + TBytes(data)[i]) mod 65521;
  Checksum := s;
end;

function SumInts(var data; count: integer): integer;
var i, s: integer;
begin
  s := 0;
  for i := 1 to count do s := s + TInts(data)[i];
  SumInts := s;
end;

procedure SwapAny(var x, y; size: integer);
var t: array[0..255] of byte;
begin
  Move(x, t, size);
  Move(y, x, size);
  Move(t, y, size);
end;

procedure SwapFields(var r);
var t: integer;
begin
  t := TPair(r).a;
  TPair(r).a := TPair(r).b;
  TPair(r).b := t;
end;

function PairTotal(var list; n: integer): integer;
var i, s: integer;
begin
  s := 0;
  for i := 0 to n - 1 do s := s + TPairs(list)[i].a * TPairs(list)[i].b;
  PairTotal := s;
end;

{ Open arrays handed on to untyped parameters. }
procedure Clear(var v: array of integer);
begin
  FillChar(v, SizeOf(v), 0);
end;

procedure CopyInts(const src: array of integer; var dst: array of integer);
begin
  if High(src) = High(dst) then Move(src, dst, SizeOf(src))
  else Move(src[0], dst[0], 4);
end;

function OpenChecksum(const v: array of integer): integer;
begin
  OpenChecksum := Checksum(v, SizeOf(v));
end;

procedure Bump(var x: integer);
begin
  x := x + 1000;
end;

procedure BumpAll(var v: array of integer);
var i: integer;
begin
  for i := 0 to High(v) do
  begin
    Bump(v[i]);
    Inc(v[i], i);
  end;
end;

begin
  for i := 1 to 8 do buf[i] := i * 17;
  writeln('checksum ', Checksum(buf, 8));
  Zero(buf[3], 4);
  for i := 1 to 8 do write(buf[i], ' ');
  writeln;

  for i := 1 to 5 do ints[i] := i * i;
  writeln('sum ', SumInts(ints, 5), ' tail ', SumInts(ints[4], 2));
  writeln('open checksum ', OpenChecksum(ints), ' = ', Checksum(ints, SizeOf(ints)));

  p.a := 1; p.b := 2; q.a := 30; q.b := 40;
  SwapAny(p, q, SizeOf(TPair));
  writeln('p ', p.a, ' ', p.b, ' q ', q.a, ' ', q.b);
  SwapFields(p);
  writeln('p ', p.a, ' ', p.b);
  r1 := 1.5; r2 := -2.25;
  SwapAny(r1, r2, SizeOf(real));
  writeln(r1:0:2, ' ', r2:0:2);
  s := 'text';
  writeln('string checksum ', Checksum(s[1], Length(s)));

  for i := 1 to 3 do
  begin
    pairs[i].a := i;
    pairs[i].b := i + 10;
  end;
  writeln('pairs ', PairTotal(pairs, 3));

  CopyInts(ints, copy);
  for i := 1 to 5 do write(copy[i], ' ');
  writeln;
  BumpAll(copy);
  for i := 1 to 5 do write(copy[i], ' ');
  writeln;
  Clear(copy);
  for i := 1 to 5 do write(copy[i], ' ');
  writeln;
  CopyInts(ints, copy[2]);
  for i := 1 to 5 do write(copy[i], ' ');
  writeln;
end.
