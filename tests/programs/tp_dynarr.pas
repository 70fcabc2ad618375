program DynArr;
{ Arrays on the heap with GetMem/FreeMem: a growable vector of LongInt
  (reallocated by copying with Move), a triangular matrix stored in one
  block, pointers to records in a block, FillChar over a buffer, and a
  string pool. }

const
  MaxItems = 16000;

type
  PLongArr = ^TLongArr;
  TLongArr = array[1..MaxItems] of LongInt;

  TVector = record
    Data: PLongArr;
    Len, Cap: Integer;
  end;

  PPoint = ^TPoint;
  TPoint = record
    X, Y: Integer;
    Tag: Char;
  end;
  PPointArr = ^TPointArr;
  TPointArr = array[1..1000] of TPoint;

  PBytes = ^TBytes;
  TBytes = array[0..65535] of Byte;

  PStr = ^string;

procedure VInit(var v: TVector);
begin
  v.Len := 0;
  v.Cap := 4;
  GetMem(v.Data, v.Cap * SizeOf(LongInt));
end;

procedure VPush(var v: TVector; x: LongInt);
var
  nd: PLongArr;
begin
  if v.Len = v.Cap then
  begin
    GetMem(nd, 2 * v.Cap * SizeOf(LongInt));
    Move(v.Data^, nd^, v.Len * SizeOf(LongInt));
    FreeMem(v.Data, v.Cap * SizeOf(LongInt));
    v.Data := nd;
    v.Cap := 2 * v.Cap;
  end;
  Inc(v.Len);
  v.Data^[v.Len] := x;
end;

procedure VFree(var v: TVector);
begin
  FreeMem(v.Data, v.Cap * SizeOf(LongInt));
  v.Data := nil;
  v.Len := 0;
  v.Cap := 0;
end;

function TriIndex(i, j: Integer): Integer;   { i >= j, from 1 }
begin
  TriIndex := i * (i - 1) div 2 + j;
end;

var
  v: TVector;
  i, j, n: Integer;
  tri: PLongArr;
  pts: PPointArr;
  buf: PBytes;
  sum: LongInt;
  pool: array[1..5] of PStr;
  p: PPoint;
  grow: Integer;

begin
  VInit(v);
  grow := 0;
  for i := 1 to 100 do
  begin
    if v.Len = v.Cap then Inc(grow);
    VPush(v, LongInt(i) * i);
  end;
  sum := 0;
  for i := 1 to v.Len do sum := sum + v.Data^[i];
  Writeln('vector: ', v.Len, ' items, capacity ', v.Cap, ', grown ', grow, ' times, sum ', sum);
  Writeln('first ', v.Data^[1], ', 50th ', v.Data^[50], ', last ', v.Data^[v.Len]);
  VFree(v);

  { Pascal's triangle in a triangular block }
  n := 12;
  GetMem(tri, TriIndex(n, n) * SizeOf(LongInt));
  for i := 1 to n do
  begin
    tri^[TriIndex(i, 1)] := 1;
    tri^[TriIndex(i, i)] := 1;
    for j := 2 to i - 1 do
      tri^[TriIndex(i, j)] := tri^[TriIndex(i - 1, j - 1)] + tri^[TriIndex(i - 1, j)];
  end;
  for i := 1 to n do
  begin
    Write('':(n - i) * 2);
    for j := 1 to i do Write(tri^[TriIndex(i, j)]:4);
    Writeln;
  end;
  FreeMem(tri, TriIndex(n, n) * SizeOf(LongInt));

  n := 8;
  GetMem(pts, n * SizeOf(TPoint));
  for i := 1 to n do
    with pts^[i] do
    begin
      X := i * 3 - 10;
      Y := (i * i) mod 7;
      Tag := Chr(Ord('a') + i - 1);
    end;
  p := @pts^[n div 2];
  Writeln('middle point ', p^.Tag, ' (', p^.X, ',', p^.Y, ')');
  Inc(p^.X, 100);
  for i := 1 to n do Write(pts^[i].Tag, pts^[i].X, ' ');
  Writeln;
  FreeMem(pts, n * SizeOf(TPoint));

  GetMem(buf, 4096);
  FillChar(buf^, 4096, 0);
  FillChar(buf^[100], 50, 7);
  sum := 0;
  for i := 0 to 4095 do Inc(sum, buf^[i]);
  Move(buf^[100], buf^[1000], 50);
  Writeln('buffer sum ', sum, ', byte 1049 = ', buf^[1049], ', byte 1050 = ', buf^[1050]);
  FreeMem(buf, 4096);

  for i := 1 to 5 do
  begin
    New(pool[i]);
    Str(i * 111, pool[i]^);
    pool[i]^ := 'item' + pool[i]^;
  end;
  for i := 5 downto 1 do
  begin
    Write(pool[i]^, '(', Length(pool[i]^), ') ');
    Dispose(pool[i]);
  end;
  Writeln;
end.
