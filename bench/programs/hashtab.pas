program HashTab;
{ A chained hash table of string keys and integer counts, entries made with
  New: inserts, look-ups and removals of generated keys. }
const
  Buckets = 16384;
type
  PEntry = ^TEntry;
  TEntry = record
    Key: string[15];
    Count: Integer;
    Next: PEntry;
  end;
var
  Table: array[0..Buckets - 1] of PEntry;
  I, Hits, Misses, Entries, Sum: Integer;
  Key: string[15];

function Hash(const K: string): Integer;
var
  I, H: Integer;
begin
  H := 0;
  for I := 1 to Length(K) do
    H := (H * 33 + Ord(K[I])) and $FFFFFF;
  Hash := H mod Buckets;
end;

procedure MakeKey(N: Integer; var K: string);
begin
  K := '';
  repeat
    K := K + Chr(Ord('a') + N mod 26);
    N := N div 26;
  until N = 0;
end;

procedure Add(const K: string);
var
  H: Integer;
  E: PEntry;
begin
  H := Hash(K);
  E := Table[H];
  while (E <> nil) and (E^.Key <> K) do
    E := E^.Next;
  if E = nil then
  begin
    New(E);
    E^.Key := K;
    E^.Count := 0;
    E^.Next := Table[H];
    Table[H] := E;
    Inc(Entries);
  end;
  Inc(E^.Count);
end;

function Find(const K: string): Integer;
var
  E: PEntry;
begin
  E := Table[Hash(K)];
  while (E <> nil) and (E^.Key <> K) do
    E := E^.Next;
  if E = nil then Find := -1 else Find := E^.Count;
end;

procedure Remove(const K: string);
var
  H: Integer;
  E, Prev: PEntry;
begin
  H := Hash(K);
  E := Table[H];
  Prev := nil;
  while (E <> nil) and (E^.Key <> K) do
  begin
    Prev := E;
    E := E^.Next;
  end;
  if E <> nil then
  begin
    if Prev = nil then Table[H] := E^.Next else Prev^.Next := E^.Next;
    Dispose(E);
    Dec(Entries);
  end;
end;

begin
  for I := 0 to Buckets - 1 do Table[I] := nil;
  Entries := 0;
  for I := 1 to 200000 do
  begin
    MakeKey((I * 7919) mod 50000, Key);
    Add(Key);
  end;
  Hits := 0;
  Misses := 0;
  Sum := 0;
  for I := 1 to 200000 do
  begin
    MakeKey((I * 1049) mod 70000, Key);
    if Find(Key) >= 0 then
    begin
      Inc(Hits);
      Sum := (Sum + Find(Key) * I) mod 1000003;
    end
    else
      Inc(Misses);
  end;
  for I := 1 to 25000 do
  begin
    MakeKey(I * 2, Key);
    Remove(Key);
  end;
  WriteLn('entries: ', Entries, ' hits: ', Hits, ' misses: ', Misses, ' sum: ', Sum);
end.
