program RtlHeap;
{ The heap: a million New/Dispose pairs, lists built and freed again and
  again (more than the heap holds at once unless freed blocks are reused),
  and blocks of mixed sizes allocated and freed at random with their
  contents checked. }
type
  PNode = ^TNode;
  TNode = record
    Value: Integer;
    Next: PNode;
    Pad: array[0..5] of Integer;
  end;
  PBytes = ^TBytes;
  TBytes = array[0..9999] of Byte;
var
  p, head: PNode;
  i, j, k, n, sum, bad, seed: Integer;
  slot: array[0..499] of PBytes;
  size: array[0..499] of Integer;

function Rnd(n: Integer): Integer;
begin
  seed := (seed * 1103 + 12345) mod 1048576;
  Rnd := (seed div 16) mod n;
end;

begin
  for i := 1 to 1000000 do
  begin
    New(p);
    p^.Value := i;
    Dispose(p);
  end;
  sum := 0;
  for k := 1 to 20 do
  begin
    head := nil;
    for i := 1 to 50000 do
    begin
      New(p);
      p^.Value := i;
      p^.Next := head;
      head := p;
    end;
    while head <> nil do
    begin
      p := head;
      head := head^.Next;
      sum := (sum + p^.Value) mod 1000000;
      Dispose(p);
    end;
  end;
  writeln(sum);
  seed := 7;
  bad := 0;
  for i := 0 to 499 do
    slot[i] := nil;
  for i := 1 to 200000 do
  begin
    k := Rnd(500);
    if slot[k] = nil then
    begin
      if Rnd(10) = 0 then
        n := Rnd(5000) + 1
      else
        n := Rnd(200) + 1;
      GetMem(Pointer(slot[k]), n);
      size[k] := n;
      for j := 0 to n - 1 do
        slot[k]^[j] := (k + j) mod 251;
    end
    else
    begin
      n := size[k];
      for j := 0 to n - 1 do
        if slot[k]^[j] <> (k + j) mod 251 then
          bad := bad + 1;
      FreeMem(Pointer(slot[k]), n);
      slot[k] := nil;
    end;
  end;
  writeln('bad blocks: ', bad);
end.
