program LinkList;
{ Singly linked lists of records: sorted insert, delete by key, reverse in
  place, merge of two sorted lists, removal of duplicates, and a check
  that every node is given back (MemAvail before and after). }

type
  PNode = ^TNode;
  TNode = record
    Key: Integer;
    Name: string[8];
    Next: PNode;
  end;

var
  Allocated: Integer;

function NewNode(k: Integer; const n: string): PNode;
var
  p: PNode;
begin
  New(p);
  Inc(Allocated);
  p^.Key := k;
  p^.Name := n;
  p^.Next := nil;
  NewNode := p;
end;

procedure FreeNode(p: PNode);
begin
  Dispose(p);
  Dec(Allocated);
end;

procedure InsertSorted(var head: PNode; p: PNode);
var
  q: ^PNode;
begin
  q := @head;
  while (q^ <> nil) and (q^^.Key < p^.Key) do
    q := @q^^.Next;
  p^.Next := q^;
  q^ := p;
end;

function Delete(var head: PNode; k: Integer): Boolean;
var
  p, prev: PNode;
begin
  Delete := False;
  prev := nil;
  p := head;
  while (p <> nil) and (p^.Key <> k) do
  begin
    prev := p;
    p := p^.Next;
  end;
  if p = nil then Exit;
  if prev = nil then head := p^.Next else prev^.Next := p^.Next;
  FreeNode(p);
  Delete := True;
end;

procedure Reverse(var head: PNode);
var
  prev, cur, nxt: PNode;
begin
  prev := nil;
  cur := head;
  while cur <> nil do
  begin
    nxt := cur^.Next;
    cur^.Next := prev;
    prev := cur;
    cur := nxt;
  end;
  head := prev;
end;

function Merge(a, b: PNode): PNode;
var
  head: PNode;
  tail: PNode;
begin
  head := nil;
  tail := nil;
  while (a <> nil) or (b <> nil) do
  begin
    if (b = nil) or ((a <> nil) and (a^.Key <= b^.Key)) then
    begin
      if tail = nil then head := a else tail^.Next := a;
      tail := a;
      a := a^.Next;
    end
    else
    begin
      if tail = nil then head := b else tail^.Next := b;
      tail := b;
      b := b^.Next;
    end;
  end;
  Merge := head;
end;

procedure Dedup(head: PNode);
var
  p, q: PNode;
begin
  p := head;
  while (p <> nil) and (p^.Next <> nil) do
    if p^.Next^.Key = p^.Key then
    begin
      q := p^.Next;
      p^.Next := q^.Next;
      FreeNode(q);
    end
    else
      p := p^.Next;
end;

procedure Print(const title: string; p: PNode);
var
  n: Integer;
begin
  Write(title:10, ':');
  n := 0;
  while p <> nil do
  begin
    Write(' ', p^.Key, '/', p^.Name);
    Inc(n);
    p := p^.Next;
  end;
  Writeln('  (', n, ')');
end;

procedure FreeAll(var head: PNode);
var
  p: PNode;
begin
  while head <> nil do
  begin
    p := head;
    head := head^.Next;
    FreeNode(p);
  end;
end;

const
  Names: array[0..9] of string[5] = ('zero', 'one', 'two', 'three', 'four',
    'five', 'six', 'seven', 'eight', 'nine');

var
  A, B, M: PNode;
  i, k: Integer;
  before: LongInt;

begin
  Allocated := 0;
  before := MemAvail;
  A := nil;
  B := nil;
  k := 7;
  for i := 1 to 8 do
  begin
    k := (k * 5 + 3) mod 17;
    InsertSorted(A, NewNode(k, Names[k mod 10]));
  end;
  Print('A', A);
  for i := 1 to 6 do
    InsertSorted(B, NewNode(i * 3, Names[(i * 3) mod 10]));
  Print('B', B);
  Writeln('delete 6: ', Delete(B, 6), ', delete 100: ', Delete(B, 100));
  Writeln('delete first: ', Delete(A, A^.Key));
  Print('A', A);
  Print('B', B);
  M := Merge(A, B);
  A := nil;
  B := nil;
  Print('merged', M);
  Dedup(M);
  Print('dedup', M);
  Reverse(M);
  Print('reversed', M);
  Writeln('nodes in use: ', Allocated);
  FreeAll(M);
  Writeln('nodes in use: ', Allocated, ', heap back: ', MemAvail = before, ', largest block: ', MaxAvail >= before);
end.
