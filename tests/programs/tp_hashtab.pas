program HashTab;
{ A chained hash table of identifiers with reference counts: a string
  hash with shifts and xor, buckets of linked records, deletion, a load
  report and an alphabetical listing made by collecting the pointers
  into an array and sorting them. }

const
  NBuckets = 13;

type
  PEntry = ^TEntry;
  TEntry = record
    Key: string[16];
    Refs: Word;
    Next: PEntry;
  end;

var
  Table: array[0..NBuckets - 1] of PEntry;
  Entries: Integer;

function Hash(const s: string): Integer;
var
  h: LongInt;
  i: Integer;
begin
  h := 0;
  for i := 1 to Length(s) do
    h := ((h shl 5) xor (h shr 27) xor Ord(UpCase(s[i]))) and $7FFFFFFF;
  Hash := h mod NBuckets;
end;

function Lookup(const s: string; create: Boolean): PEntry;
var
  b: Integer;
  p: PEntry;
begin
  b := Hash(s);
  p := Table[b];
  while (p <> nil) and (p^.Key <> s) do p := p^.Next;
  if (p = nil) and create then
  begin
    New(p);
    p^.Key := s;
    p^.Refs := 0;
    p^.Next := Table[b];
    Table[b] := p;
    Inc(Entries);
  end;
  Lookup := p;
end;

function Remove(const s: string): Boolean;
var
  b: Integer;
  p, prev: PEntry;
begin
  Remove := False;
  b := Hash(s);
  p := Table[b];
  prev := nil;
  while p <> nil do
  begin
    if p^.Key = s then
    begin
      if prev = nil then Table[b] := p^.Next else prev^.Next := p^.Next;
      Dispose(p);
      Dec(Entries);
      Remove := True;
      Exit;
    end;
    prev := p;
    p := p^.Next;
  end;
end;

procedure AddWords(s: string);
var
  i: Integer;
  w: string;
  e: PEntry;
begin
  s := s + ' ';
  w := '';
  for i := 1 to Length(s) do
    if s[i] in ['A'..'Z', 'a'..'z', '0'..'9', '_'] then
      w := w + s[i]
    else if w <> '' then
    begin
      if not (w[1] in ['0'..'9']) then
      begin
        e := Lookup(w, True);
        Inc(e^.Refs);
      end;
      w := '';
    end;
end;

procedure Report;
var
  b, n, longest, empty: Integer;
  p: PEntry;
begin
  longest := 0;
  empty := 0;
  for b := 0 to NBuckets - 1 do
  begin
    n := 0;
    p := Table[b];
    Write(b:3, ': ');
    while p <> nil do
    begin
      Write(p^.Key, ' ');
      Inc(n);
      p := p^.Next;
    end;
    Writeln;
    if n > longest then longest := n;
    if n = 0 then Inc(empty);
  end;
  Writeln(Entries, ' entries, load ', Entries / NBuckets:0:2, ', longest chain ', longest,
    ', empty buckets ', empty);
end;

procedure Listing;
var
  all: array[1..100] of PEntry;
  n, b, i, j: Integer;
  p, t: PEntry;
begin
  n := 0;
  for b := 0 to NBuckets - 1 do
  begin
    p := Table[b];
    while p <> nil do
    begin
      Inc(n);
      all[n] := p;
      p := p^.Next;
    end;
  end;
  for i := 2 to n do
  begin
    t := all[i];
    j := i - 1;
    while (j >= 1) and (all[j]^.Key > t^.Key) do
    begin
      all[j + 1] := all[j];
      Dec(j);
    end;
    all[j + 1] := t;
  end;
  for i := 1 to n do
  begin
    Write(all[i]^.Key, '(', all[i]^.Refs, ')');
    if i mod 6 = 0 then Writeln else Write(' ');
  end;
  Writeln;
end;

var
  b: Integer;
  e: PEntry;

begin
  for b := 0 to NBuckets - 1 do Table[b] := nil;
  Entries := 0;
  AddWords('program Demo; var i, j, count: integer; total: longint;');
  AddWords('begin count := 0; total := 0; for i := 1 to 10 do for j := i to 10 do');
  AddWords('begin inc(count); total := total + i * j end;');
  AddWords('writeln(count, total); if count > 50 then writeln(1) else writeln(2) end.');
  Report;
  Listing;
  e := Lookup('total', False);
  if e <> nil then Writeln('total used ', e^.Refs, ' times in bucket ', Hash('total'));
  Writeln('remove writeln: ', Remove('writeln'), ', again: ', Remove('writeln'),
    ', missing: ', Lookup('missing', False) = nil);
  Writeln('hash of same word in other case: ', Hash('Count') = Hash('count'), ', distinct keys: ',
    Lookup('Count', False) = nil);
  Listing;
end.
