program HeapStress;
{ A million New/Dispose pairs of several sizes, interleaved so that freed
  blocks are reused, plus a pool of live blocks that is churned. }
type
  PSmall = ^Small;
  Small = record
    a, b: Integer;
  end;
  PBig = ^Big;
  Big = record
    data: array[1..64] of Integer;
    id: Integer;
  end;
var
  s: PSmall;
  b: PBig;
  pool: array[0..99] of PBig;
  i, k, check: Integer;
begin
  check := 0;
  for i := 1 to 1000000 do
  begin
    New(s);
    s^.a := i;
    s^.b := i mod 7;
    check := (check + s^.b) mod 1000003;
    Dispose(s);
  end;
  writeln('small: ', check);

  for k := 0 to 99 do
  begin
    New(pool[k]);
    pool[k]^.id := k;
  end;
  check := 0;
  for i := 1 to 200000 do
  begin
    k := (i * 7919) mod 100;
    check := (check + pool[k]^.id) mod 1000003;
    Dispose(pool[k]);
    New(b);
    b^.id := i mod 1000;
    b^.data[64] := i;
    pool[k] := b;
  end;
  for k := 0 to 99 do
  begin
    check := (check + pool[k]^.data[64] mod 10) mod 1000003;
    Dispose(pool[k]);
  end;
  writeln('pool: ', check);
end.
