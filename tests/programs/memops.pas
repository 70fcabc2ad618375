program MemOps;
{ FillChar, Move (also overlapping, both directions), GetMem/FreeMem of
  raw blocks, pointers to arrays indexed through p^[i], and SizeOf used
  to size the blocks. }
type
  IntArr = array[1..10] of Integer;
  PIntArr = ^IntArr;
  Rec = record
    a, b: Integer;
    name: String[7];
  end;
var
  x, y: IntArr;
  p: PIntArr;
  r: Rec;
  buf: array[0..15] of Char;
  i, sum: Integer;
  raw: Pointer;

procedure Show(const a: IntArr);
var
  k: Integer;
begin
  for k := 1 to 10 do write(a[k], ' ');
  writeln;
end;

begin
  FillChar(x, SizeOf(x), 0);
  Show(x);
  for i := 1 to 10 do x[i] := i * 11;
  Move(x, y, SizeOf(x));
  y[1] := -1;
  Show(y);
  writeln('source kept: ', x[1]);
  Move(x[1], x[3], 5 * SizeOf(Integer));
  Show(x);
  for i := 1 to 10 do x[i] := i;
  Move(x[4], x[2], 6 * SizeOf(Integer));
  Show(x);

  FillChar(buf, SizeOf(buf), '-');
  buf[0] := '[';
  buf[15] := ']';
  for i := 0 to 15 do write(buf[i]);
  writeln;
  FillChar(buf[4], 8, 'x');
  for i := 0 to 15 do write(buf[i]);
  writeln;

  FillChar(r, SizeOf(r), 0);
  writeln(r.a, ' ', r.b, ' [', r.name, '] ', Length(r.name));
  r.name := 'abc';
  r.a := 5;

  New(p);
  for i := 1 to 10 do p^[i] := i * i;
  sum := 0;
  for i := 1 to 10 do sum := sum + p^[i];
  writeln('heap array sum: ', sum);
  Move(p^, y, SizeOf(IntArr));
  Show(y);
  Dispose(p);

  GetMem(raw, 40);
  p := raw;
  for i := 1 to 10 do p^[i] := 100 - i;
  writeln(p^[1], ' ', p^[10]);
  FreeMem(raw, 40);
  writeln(r.a, ' ', r.name);
end.
