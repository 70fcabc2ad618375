program ObjPhoneBook;
{ A phone book kept in a binary search tree: insertion, lookup, deletion
  of leaves, of nodes with one child and with two children, in-order,
  pre-order and level-order traversals (through a queue of node
  pointers), the tree's height, and a doubly linked history of changes
  walked both ways. }
type
  Str20 = String[20];
  PEntry = ^TEntry;
  TEntry = record
    name: Str20;
    phone: LongInt;
    left, right: PEntry;
  end;

  PHist = ^THist;
  THist = record
    what: Char;
    name: Str20;
    prev, next: PHist;
  end;

  PQNode = ^TQNode;
  TQNode = record
    item: PEntry;
    next: PQNode;
  end;

  TQueue = record
    head, tail: PQNode;
    count: Integer;
  end;

var
  root: PEntry;
  histFirst, histLast: PHist;
  allocated: Integer;

procedure Log(w: Char; const n: Str20);
var
  h: PHist;
begin
  New(h);
  h^.what := w;
  h^.name := n;
  h^.next := nil;
  h^.prev := histLast;
  if histLast = nil then histFirst := h else histLast^.next := h;
  histLast := h;
end;

procedure Insert(var t: PEntry; const n: Str20; ph: LongInt);
begin
  if t = nil then
  begin
    New(t);
    Inc(allocated);
    t^.name := n;
    t^.phone := ph;
    t^.left := nil;
    t^.right := nil;
    Log('+', n);
  end
  else if n < t^.name then Insert(t^.left, n, ph)
  else if n > t^.name then Insert(t^.right, n, ph)
  else
  begin
    t^.phone := ph;
    Log('=', n);
  end;
end;

function Find(t: PEntry; const n: Str20): PEntry;
begin
  while (t <> nil) and (t^.name <> n) do
    if n < t^.name then t := t^.left else t := t^.right;
  Find := t;
end;

function DetachMin(var t: PEntry): PEntry;
begin
  if t^.left = nil then
  begin
    DetachMin := t;
    t := t^.right;
  end
  else
    DetachMin := DetachMin(t^.left);
end;

function Delete(var t: PEntry; const n: Str20): Boolean;
var
  old, m: PEntry;
begin
  if t = nil then
    Delete := False
  else if n < t^.name then Delete := Delete(t^.left, n)
  else if n > t^.name then Delete := Delete(t^.right, n)
  else
  begin
    old := t;
    if t^.left = nil then t := t^.right
    else if t^.right = nil then t := t^.left
    else
    begin
      m := DetachMin(t^.right);
      m^.left := t^.left;
      m^.right := t^.right;
      t := m;
    end;
    Dispose(old);
    Dec(allocated);
    Log('-', n);
    Delete := True;
  end;
end;

procedure InOrder(t: PEntry);
begin
  if t <> nil then
  begin
    InOrder(t^.left);
    writeln('  ', t^.name:12, t^.phone: 9);
    InOrder(t^.right);
  end;
end;

procedure PreOrder(t: PEntry; depth: Integer);
begin
  if t = nil then Exit;
  writeln('':depth * 2, t^.name);
  PreOrder(t^.left, depth + 1);
  PreOrder(t^.right, depth + 1);
end;

function Height(t: PEntry): Integer;
var
  l, r: Integer;
begin
  if t = nil then Height := 0
  else
  begin
    l := Height(t^.left);
    r := Height(t^.right);
    if l > r then Height := l + 1 else Height := r + 1;
  end;
end;

procedure Enqueue(var q: TQueue; e: PEntry);
var
  n: PQNode;
begin
  GetMem(n, SizeOf(TQNode));
  n^.item := e;
  n^.next := nil;
  if q.tail = nil then q.head := n else q.tail^.next := n;
  q.tail := n;
  Inc(q.count);
end;

function Dequeue(var q: TQueue): PEntry;
var
  n: PQNode;
begin
  n := q.head;
  Dequeue := n^.item;
  q.head := n^.next;
  if q.head = nil then q.tail := nil;
  FreeMem(n, SizeOf(TQNode));
  Dec(q.count);
end;

procedure LevelOrder(t: PEntry);
var
  q: TQueue;
  e: PEntry;
begin
  q.head := nil; q.tail := nil; q.count := 0;
  if t <> nil then Enqueue(q, t);
  write(' ');
  while q.count > 0 do
  begin
    e := Dequeue(q);
    write(' ', e^.name);
    if e^.left <> nil then Enqueue(q, e^.left);
    if e^.right <> nil then Enqueue(q, e^.right);
  end;
  writeln;
end;

procedure FreeTree(var t: PEntry);
begin
  if t <> nil then
  begin
    FreeTree(t^.left);
    FreeTree(t^.right);
    Dispose(t);
    Dec(allocated);
    t := nil;
  end;
end;

procedure Lookup(const n: Str20);
var
  e: PEntry;
begin
  e := Find(root, n);
  if e = nil then writeln(n, ': not listed')
  else writeln(n, ': ', e^.phone);
end;

var
  h: PHist;
  i: Integer;

begin
  root := nil;
  histFirst := nil;
  histLast := nil;
  allocated := 0;
  Insert(root, 'Miller', 5551234);
  Insert(root, 'Adams', 5559876);
  Insert(root, 'Turner', 5550001);
  Insert(root, 'Baker', 5552222);
  Insert(root, 'Young', 5553333);
  Insert(root, 'Nolan', 5554444);
  Insert(root, 'Clark', 5556666);
  Insert(root, 'Ross', 5557777);
  Insert(root, 'Adams', 5559999);
  Insert(root, 'Parker', 5558888);
  writeln('Entries (', allocated, '), height ', Height(root), ':');
  InOrder(root);
  writeln('Shape:');
  PreOrder(root, 1);
  writeln('Levels:');
  LevelOrder(root);
  Lookup('Baker');
  Lookup('Zane');
  Lookup('Adams');
  writeln('root.left.right = ', root^.left^.right^.name);
  writeln('delete Clark (leaf): ', Delete(root, 'Clark'));
  writeln('delete Baker (one child): ', Delete(root, 'Baker'));
  writeln('delete Miller (two children): ', Delete(root, 'Miller'));
  writeln('delete Quinn (absent): ', Delete(root, 'Quinn'));
  writeln('new root ', root^.name, ', height ', Height(root));
  LevelOrder(root);
  InOrder(root);

  write('History:');
  h := histFirst;
  i := 0;
  while h <> nil do
  begin
    write(' ', h^.what, h^.name);
    Inc(i);
    h := h^.next;
  end;
  writeln(' (', i, ')');
  write('Backwards:');
  h := histLast;
  while h <> nil do
  begin
    if h^.what = '-' then write(' ', h^.name);
    h := h^.prev;
  end;
  writeln;
  while histFirst <> nil do
  begin
    h := histFirst;
    histFirst := histFirst^.next;
    Dispose(h);
  end;
  FreeTree(root);
  writeln('left allocated: ', allocated, ' root nil: ', root = nil);
end.
