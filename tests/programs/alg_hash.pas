program AlgHash;
{ A hash table with separate chaining kept in arrays (no pointers), word
  frequency counting, deletion with free-list reuse, and rehashing. }
const
  MaxNodes = 400;
  MaxBuckets = 97;
type
  TKey = string[20];
  TNode = record
    Key: TKey;
    Value: Integer;
    Next: Integer;   { 0 ends a chain }
  end;
  TTable = record
    Buckets: array[0..MaxBuckets - 1] of Integer;
    Nodes: array[1..MaxNodes] of TNode;
    BucketCount: Integer;
    Used, FreeList, Count: Integer;
    Collisions: LongInt;
  end;
var
  T: TTable;
  Text: string;
  Words: array[1..60] of TKey;
  NWords, I, V: Integer;

function HashOf(const K: TKey; Buckets: Integer): Integer;
var
  H: LongInt;
  I: Integer;
begin
  H := 5381;
  for I := 1 to Length(K) do
    H := ((H shl 5) + H + Ord(K[I])) and $FFFFFF;
  HashOf := H mod Buckets;
end;

procedure InitTable(var T: TTable; Buckets: Integer);
var
  I: Integer;
begin
  T.BucketCount := Buckets;
  for I := 0 to MaxBuckets - 1 do T.Buckets[I] := 0;
  T.Used := 0;
  T.FreeList := 0;
  T.Count := 0;
  T.Collisions := 0;
end;

function NewNode(var T: TTable): Integer;
var
  N: Integer;
begin
  if T.FreeList <> 0 then
  begin
    N := T.FreeList;
    T.FreeList := T.Nodes[N].Next;
  end
  else
  begin
    Inc(T.Used);
    N := T.Used;
  end;
  NewNode := N;
end;

function Find(var T: TTable; const K: TKey): Integer;
var
  N: Integer;
begin
  N := T.Buckets[HashOf(K, T.BucketCount)];
  while (N <> 0) and (T.Nodes[N].Key <> K) do
    N := T.Nodes[N].Next;
  Find := N;
end;

procedure Put(var T: TTable; const K: TKey; V: Integer);
var
  H, N: Integer;
begin
  N := Find(T, K);
  if N <> 0 then
    T.Nodes[N].Value := V
  else
  begin
    H := HashOf(K, T.BucketCount);
    if T.Buckets[H] <> 0 then Inc(T.Collisions);
    N := NewNode(T);
    with T.Nodes[N] do
    begin
      Key := K;
      Value := V;
      Next := T.Buckets[H];
    end;
    T.Buckets[H] := N;
    Inc(T.Count);
  end;
end;

function Get(var T: TTable; const K: TKey; Default: Integer): Integer;
var
  N: Integer;
begin
  N := Find(T, K);
  if N = 0 then Get := Default else Get := T.Nodes[N].Value;
end;

function Remove(var T: TTable; const K: TKey): Boolean;
var
  H, N, Prev: Integer;
begin
  H := HashOf(K, T.BucketCount);
  N := T.Buckets[H];
  Prev := 0;
  while (N <> 0) and (T.Nodes[N].Key <> K) do
  begin
    Prev := N;
    N := T.Nodes[N].Next;
  end;
  if N = 0 then
    Remove := False
  else
  begin
    if Prev = 0 then T.Buckets[H] := T.Nodes[N].Next
    else T.Nodes[Prev].Next := T.Nodes[N].Next;
    T.Nodes[N].Next := T.FreeList;
    T.FreeList := N;
    Dec(T.Count);
    Remove := True;
  end;
end;

procedure Rehash(var T: TTable; NewBuckets: Integer);
var
  Old: TTable;
  B, N: Integer;
begin
  Old := T;
  InitTable(T, NewBuckets);
  for B := 0 to Old.BucketCount - 1 do
  begin
    N := Old.Buckets[B];
    while N <> 0 do
    begin
      Put(T, Old.Nodes[N].Key, Old.Nodes[N].Value);
      N := Old.Nodes[N].Next;
    end;
  end;
end;

procedure Stats(var T: TTable);
var
  B, N, Len, Longest, Empty: Integer;
begin
  Longest := 0; Empty := 0;
  for B := 0 to T.BucketCount - 1 do
  begin
    Len := 0;
    N := T.Buckets[B];
    while N <> 0 do
    begin
      Inc(Len);
      N := T.Nodes[N].Next;
    end;
    if Len = 0 then Inc(Empty);
    if Len > Longest then Longest := Len;
  end;
  WriteLn('buckets ', T.BucketCount, ' entries ', T.Count, ' used nodes ', T.Used,
    ' empty ', Empty, ' longest chain ', Longest, ' collisions ', T.Collisions);
end;

procedure SplitWords(const S: string);
var
  I: Integer;
  W: TKey;
  C: Char;
begin
  NWords := 0;
  W := '';
  for I := 1 to Length(S) + 1 do
  begin
    if I <= Length(S) then C := S[I] else C := ' ';
    if C in ['A'..'Z', 'a'..'z', ''''] then
    begin
      if C in ['A'..'Z'] then C := Chr(Ord(C) + 32);
      W := W + C;
    end
    else if W <> '' then
    begin
      Inc(NWords);
      Words[NWords] := W;
      W := '';
    end;
  end;
end;

begin
  InitTable(T, 7);
  Text := 'The quick brown fox jumps over the lazy dog. The dog sleeps; the fox ' +
    'runs. A fox, a dog, and THE cat don''t agree on the best nap.';
  SplitWords(Text);
  WriteLn('words: ', NWords);
  for I := 1 to NWords do
    Put(T, Words[I], Get(T, Words[I], 0) + 1);
  Stats(T);
  for I := 1 to NWords do
    if Get(T, Words[I], 0) > 1 then
    begin
      Write(Words[I], '=', Get(T, Words[I], 0), ' ');
      Put(T, Words[I], -Get(T, Words[I], 0));  { print each once }
    end;
  WriteLn;
  WriteLn('remove fox: ', Remove(T, 'fox'), ' again: ', Remove(T, 'fox'),
    ' remove zebra: ', Remove(T, 'zebra'));
  WriteLn('the -> ', Get(T, 'the', 0), ' fox -> ', Get(T, 'fox', 12345), ' don''t -> ', Get(T, 'don''t', 0));
  Put(T, 'zebra', 1);
  Put(T, 'yak', 2);
  Stats(T);
  Rehash(T, 31);
  Stats(T);
  for I := 1 to 300 do
    Put(T, 'k' + Chr(Ord('a') + I mod 26) + Chr(Ord('a') + I div 26 mod 26), I);
  Stats(T);
  V := 0;
  for I := 1 to 300 do
    if I mod 3 = 0 then
      if Remove(T, 'k' + Chr(Ord('a') + I mod 26) + Chr(Ord('a') + I div 26 mod 26)) then Inc(V);
  WriteLn('removed ', V);
  Stats(T);
  for I := 1 to 50 do Put(T, 'n' + Chr(48 + I div 10) + Chr(48 + I mod 10), I * I);
  Stats(T);
  Rehash(T, 97);
  Stats(T);
  WriteLn('n42 -> ', Get(T, 'n42', -1), ' kbc -> ', Get(T, 'kbc', -1), ' kcc -> ', Get(T, 'kcc', -1),
    ' the -> ', Get(T, 'the', 0));
end.
