program oa_args;
{ Where open array arguments come from: typed constants, record fields,
  pointer targets, rows of two-dimensional arrays, elements of arrays of
  records; value open arrays in methods and in recursion. }
type
  TBox = record
    id: integer;
    items: array[1..4] of integer;
  end;
  PBox = ^TBox;
  TMatrix = array[1..3, 1..4] of integer;
  PVec = ^TVec;
  TVec = array[0..5] of integer;
  TCounter = object
    total: integer;
    name: string[12];
    procedure AddAll(v: array of integer);
    function Describe(const parts: array of string): string;
  end;

const
  Primes: array[1..6] of integer = (2, 3, 5, 7, 11, 13);
  Word: array[1..4] of char = ('t', 'e', 's', 't');

var
  box: TBox;
  pb: PBox;
  m: TMatrix;
  pv: PVec;
  boxes: array[1..2] of TBox;
  counter: TCounter;
  parts: array[1..3] of string;
  i, j: integer;

function Sum(const v: array of integer): integer;
var i, s: integer;
begin
  s := 0;
  for i := 0 to High(v) do s := s + v[i];
  Sum := s;
end;

function Letters(const c: array of char): string;
var i: integer; s: string;
begin
  s := '';
  for i := High(c) downto 0 do s := s + c[i];
  Letters := s;
end;

{ Each level works on its own copy. }
function Halves(v: array of integer; n: integer): integer;
var i: integer;
begin
  if n = 0 then
    Halves := Sum(v)
  else
  begin
    for i := 0 to High(v) do v[i] := v[i] div 2;
    Halves := Halves(v, n - 1) * 10 + v[0];
  end;
end;

procedure TCounter.AddAll(v: array of integer);
var i: integer;
begin
  for i := 0 to High(v) do
  begin
    v[i] := v[i] + total;
    total := total + v[i];
  end;
  writeln(name, ' ', total, ' last ', v[High(v)]);
end;

function TCounter.Describe(const parts: array of string): string;
var i: integer; s: string;
begin
  s := name + ':';
  for i := 0 to High(parts) do s := s + ' ' + parts[i];
  Describe := s;
end;

procedure Increment(var v: array of integer);
var i: integer;
begin
  for i := Low(v) to High(v) do Inc(v[i]);
end;

begin
  writeln('primes ', Sum(Primes), ' ', Letters(Word));
  box.id := 1;
  for i := 1 to 4 do box.items[i] := i * 10;
  writeln('field ', Sum(box.items));
  new(pb);
  pb^ := box;
  Increment(pb^.items);
  writeln('pointer ', Sum(pb^.items), ' ', pb^.items[1]);
  new(pv);
  for i := 0 to 5 do pv^[i] := i;
  Increment(pv^);
  writeln('target ', Sum(pv^));
  for i := 1 to 3 do
    for j := 1 to 4 do m[i, j] := i * j;
  for i := 1 to 3 do write(Sum(m[i]), ' ');
  writeln;
  Increment(m[2]);
  writeln('row ', Sum(m[2]), ' ', m[2, 4]);
  boxes[1] := box;
  boxes[2] := pb^;
  Increment(boxes[2].items);
  writeln('boxes ', Sum(boxes[1].items), ' ', Sum(boxes[2].items));
  writeln('halves ', Halves(Primes, 2), ' kept ', Sum(Primes));
  counter.total := 1;
  counter.name := 'count';
  counter.AddAll(Primes);
  counter.AddAll(box.items);
  writeln(counter.total, ' ', Sum(box.items));
  parts[1] := 'one'; parts[2] := 'two'; parts[3] := 'three';
  writeln(counter.Describe(parts));
  dispose(pb);
  dispose(pv);
end.
