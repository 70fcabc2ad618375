program Pointers;
{ Pointers and linked structures: a singly linked list built at the front
  and at the back, reversed, searched and freed; a binary search tree with
  a forward pointer type; nil tests, assigned, pointer assignment and
  pointers to simple variables. }
type
  PNode = ^Node;
  Node = record
    value: Integer;
    next: PNode;
  end;
  PTree = ^Tree;
  Tree = record
    key: Integer;
    left, right: PTree;
  end;
var
  head, tail, p, q: PNode;
  root: PTree;
  i, count: Integer;
  ip: ^Integer;
  x: Integer;

procedure PrintList(l: PNode);
begin
  while l <> nil do
  begin
    write(l^.value, ' ');
    l := l^.next;
  end;
  writeln;
end;

function Reverse(l: PNode): PNode;
var
  r, n: PNode;
begin
  r := nil;
  while l <> nil do
  begin
    n := l^.next;
    l^.next := r;
    r := l;
    l := n;
  end;
  Reverse := r;
end;

procedure Insert(var t: PTree; k: Integer);
begin
  if t = nil then
  begin
    New(t);
    t^.key := k;
    t^.left := nil;
    t^.right := nil;
  end
  else if k < t^.key then
    Insert(t^.left, k)
  else
    Insert(t^.right, k);
end;

procedure InOrder(t: PTree);
begin
  if t <> nil then
  begin
    InOrder(t^.left);
    write(t^.key, ' ');
    InOrder(t^.right);
  end;
end;

function Height(t: PTree): Integer;
var
  l, r: Integer;
begin
  if t = nil then
    Height := 0
  else
  begin
    l := Height(t^.left);
    r := Height(t^.right);
    if l > r then Height := l + 1 else Height := r + 1;
  end;
end;

procedure FreeTree(t: PTree);
begin
  if t <> nil then
  begin
    FreeTree(t^.left);
    FreeTree(t^.right);
    Dispose(t);
  end;
end;

begin
  head := nil;
  tail := nil;
  for i := 1 to 5 do
  begin
    New(p);
    p^.value := i * i;
    p^.next := nil;
    if tail = nil then head := p else tail^.next := p;
    tail := p;
  end;
  for i := 1 to 3 do
  begin
    New(p);
    p^.value := -i;
    p^.next := head;
    head := p;
  end;
  PrintList(head);
  head := Reverse(head);
  PrintList(head);
  p := head;
  while (p <> nil) and (p^.value <> 9) do
    p := p^.next;
  if Assigned(p) then writeln('found ', p^.value, ' followed by ', p^.next^.value);
  count := 0;
  while head <> nil do
  begin
    q := head;
    head := head^.next;
    Dispose(q);
    count := count + 1;
  end;
  writeln('freed ', count, ' ', Assigned(head));

  root := nil;
  Insert(root, 50);
  for i := 1 to 20 do
    Insert(root, (i * 37) mod 101);
  InOrder(root);
  writeln;
  writeln('height ', Height(root));
  FreeTree(root);

  x := 10;
  ip := @x;
  ip^ := ip^ + 5;
  writeln('x via pointer: ', x);
end.
