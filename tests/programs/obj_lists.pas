program ObjLists;
{ Linked structures: a singly linked list sorted by merge sort through
  pointer surgery, a doubly linked list with insertion and removal in the
  middle walked both ways, a stack and a queue built on the same nodes,
  a circular list for the Josephus problem, and p^.next^.next chains. }
type
  PNode = ^TNode;
  TNode = record
    value: Integer;
    next: PNode;
  end;

  PDNode = ^TDNode;
  TDNode = record
    key: String[8];
    prev, next: PDNode;
  end;

  TDList = record
    head, tail: PDNode;
    size: Integer;
  end;

var
  live: Integer;

function Cons(v: Integer; rest: PNode): PNode;
var
  p: PNode;
begin
  New(p);
  Inc(live);
  p^.value := v;
  p^.next := rest;
  Cons := p;
end;

procedure PrintList(const title: String; p: PNode);
begin
  write(title, ':');
  while p <> nil do
  begin
    write(' ', p^.value);
    p := p^.next;
  end;
  writeln;
end;

procedure FreeList(var p: PNode);
var
  q: PNode;
begin
  while p <> nil do
  begin
    q := p^.next;
    Dispose(p);
    Dec(live);
    p := q;
  end;
end;

function Merge(a, b: PNode): PNode;
var
  head: TNode;
  tail: PNode;
begin
  tail := @head;
  while (a <> nil) and (b <> nil) do
  begin
    if a^.value <= b^.value then
    begin
      tail^.next := a;
      a := a^.next;
    end
    else
    begin
      tail^.next := b;
      b := b^.next;
    end;
    tail := tail^.next;
  end;
  if a <> nil then tail^.next := a else tail^.next := b;
  Merge := head.next;
end;

function MergeSort(p: PNode): PNode;
var
  slow, fast, second: PNode;
begin
  if (p = nil) or (p^.next = nil) then
    MergeSort := p
  else
  begin
    slow := p;
    fast := p^.next;
    while (fast <> nil) and (fast^.next <> nil) do
    begin
      slow := slow^.next;
      fast := fast^.next^.next;
    end;
    second := slow^.next;
    slow^.next := nil;
    MergeSort := Merge(MergeSort(p), MergeSort(second));
  end;
end;

function Reverse(p: PNode): PNode;
var
  r, q: PNode;
begin
  r := nil;
  while p <> nil do
  begin
    q := p^.next;
    p^.next := r;
    r := p;
    p := q;
  end;
  Reverse := r;
end;

procedure RemoveIf(var list: PNode; divisor: Integer);
var
  p, prev, q: PNode;
begin
  prev := nil;
  p := list;
  while p <> nil do
    if p^.value mod divisor = 0 then
    begin
      q := p;
      p := p^.next;
      if prev = nil then list := p else prev^.next := p;
      Dispose(q);
      Dec(live);
    end
    else
    begin
      prev := p;
      p := p^.next;
    end;
end;

procedure DInsertSorted(var l: TDList; const k: String);
var
  n, p: PDNode;
begin
  New(n);
  n^.key := k;
  p := l.head;
  while (p <> nil) and (p^.key < k) do p := p^.next;
  n^.next := p;
  if p = nil then
  begin
    n^.prev := l.tail;
    if l.tail <> nil then l.tail^.next := n else l.head := n;
    l.tail := n;
  end
  else
  begin
    n^.prev := p^.prev;
    if p^.prev <> nil then p^.prev^.next := n else l.head := n;
    p^.prev := n;
  end;
  Inc(l.size);
end;

function DRemove(var l: TDList; const k: String): Boolean;
var
  p: PDNode;
begin
  p := l.head;
  while (p <> nil) and (p^.key <> k) do p := p^.next;
  DRemove := p <> nil;
  if p = nil then Exit;
  if p^.prev <> nil then p^.prev^.next := p^.next else l.head := p^.next;
  if p^.next <> nil then p^.next^.prev := p^.prev else l.tail := p^.prev;
  Dispose(p);
  Dec(l.size);
end;

procedure DShow(const l: TDList);
var
  p: PDNode;
begin
  write('fwd(', l.size, '):');
  p := l.head;
  while p <> nil do begin write(' ', p^.key); p := p^.next; end;
  write('  back:');
  p := l.tail;
  while p <> nil do begin write(' ', p^.key); p := p^.prev; end;
  writeln;
end;

function Josephus(n, k: Integer): Integer;
var
  first, p, q: PNode;
  i: Integer;
begin
  first := Cons(1, nil);
  p := first;
  for i := 2 to n do
  begin
    p^.next := Cons(i, nil);
    p := p^.next;
  end;
  p^.next := first;
  write('  out:');
  while p^.next <> p do
  begin
    for i := 1 to k - 1 do p := p^.next;
    q := p^.next;
    p^.next := q^.next;
    write(' ', q^.value);
    Dispose(q);
    Dec(live);
  end;
  writeln;
  Josephus := p^.value;
  Dispose(p);
  Dec(live);
end;

var
  list, stack, qhead, qtail, p: PNode;
  d: TDList;
  i, seed: Integer;

begin
  live := 0;
  list := nil;
  seed := 11;
  for i := 1 to 15 do
  begin
    seed := (seed * 73 + 19) mod 101;
    list := Cons(seed, list);
  end;
  PrintList('built', list);
  list := MergeSort(list);
  PrintList('sorted', list);
  list := Reverse(list);
  PrintList('reversed', list);
  writeln('third ', list^.next^.next^.value, ', fourth ', list^.next^.next^.next^.value);
  list^.next^.next^.value := -1;
  RemoveIf(list, 3);
  PrintList('no multiples of 3', list);
  writeln('live nodes ', live);
  FreeList(list);

  stack := nil;
  for i := 1 to 5 do stack := Cons(i * i, stack);
  write('pop:');
  while stack <> nil do
  begin
    p := stack;
    stack := stack^.next;
    write(' ', p^.value);
    Dispose(p);
    Dec(live);
  end;
  writeln;

  qhead := nil;
  qtail := nil;
  for i := 1 to 5 do
  begin
    p := Cons(i * 10, nil);
    if qtail = nil then qhead := p else qtail^.next := p;
    qtail := p;
  end;
  write('dequeue:');
  while qhead <> nil do
  begin
    p := qhead;
    qhead := qhead^.next;
    write(' ', p^.value);
    Dispose(p);
    Dec(live);
  end;
  writeln;

  d.head := nil;
  d.tail := nil;
  d.size := 0;
  DInsertSorted(d, 'pear');
  DInsertSorted(d, 'apple');
  DInsertSorted(d, 'fig');
  DInsertSorted(d, 'quince');
  DInsertSorted(d, 'banana');
  DShow(d);
  writeln('remove fig ', DRemove(d, 'fig'), ', kiwi ', DRemove(d, 'kiwi'),
    ', apple ', DRemove(d, 'apple'), ', quince ', DRemove(d, 'quince'));
  DShow(d);
  DInsertSorted(d, 'cherry');
  DShow(d);

  i := Josephus(7, 3);
  writeln('josephus(7, 3) = ', i);
  i := Josephus(12, 5);
  writeln('josephus(12, 5) = ', i);
  writeln('live nodes at the end ', live);
end.
