program BinTree;
{ A binary search tree of words with counts: insert, find, delete with
  the in-order successor, three traversals, height, a level-order walk
  using an array queue of pointers, and a tree printed sideways. }

type
  PNode = ^TNode;
  TNode = record
    Word: string[12];
    Count: Integer;
    Left, Right: PNode;
  end;

var
  Root: PNode;
  NodeCount: Integer;

procedure Insert(var t: PNode; const w: string);
begin
  if t = nil then
  begin
    New(t);
    t^.Word := w;
    t^.Count := 1;
    t^.Left := nil;
    t^.Right := nil;
    Inc(NodeCount);
  end
  else if w < t^.Word then Insert(t^.Left, w)
  else if w > t^.Word then Insert(t^.Right, w)
  else Inc(t^.Count);
end;

function Find(t: PNode; const w: string): PNode;
begin
  while (t <> nil) and (t^.Word <> w) do
    if w < t^.Word then t := t^.Left else t := t^.Right;
  Find := t;
end;

procedure Remove(var t: PNode; const w: string);
var
  p: PNode;
  s: ^PNode;
begin
  if t = nil then Exit;
  if w < t^.Word then Remove(t^.Left, w)
  else if w > t^.Word then Remove(t^.Right, w)
  else
  begin
    p := t;
    if t^.Left = nil then t := t^.Right
    else if t^.Right = nil then t := t^.Left
    else
    begin
      { take the smallest node of the right subtree }
      s := @t^.Right;
      while s^^.Left <> nil do s := @s^^.Left;
      p := s^;
      t^.Word := p^.Word;
      t^.Count := p^.Count;
      s^ := p^.Right;
    end;
    Dispose(p);
    Dec(NodeCount);
  end;
end;

function Height(t: PNode): Integer;
var
  l, r: Integer;
begin
  if t = nil then Height := 0
  else
  begin
    l := Height(t^.Left);
    r := Height(t^.Right);
    if l > r then Height := l + 1 else Height := r + 1;
  end;
end;

procedure InOrder(t: PNode);
begin
  if t <> nil then
  begin
    InOrder(t^.Left);
    Write(t^.Word);
    if t^.Count > 1 then Write('x', t^.Count);
    Write(' ');
    InOrder(t^.Right);
  end;
end;

procedure PreOrder(t: PNode);
begin
  if t = nil then Exit;
  Write(t^.Word, ' ');
  PreOrder(t^.Left);
  PreOrder(t^.Right);
end;

procedure PostOrder(t: PNode);
begin
  if t = nil then Exit;
  PostOrder(t^.Left);
  PostOrder(t^.Right);
  Write(t^.Word, ' ');
end;

procedure LevelOrder(t: PNode);
var
  q: array[1..64] of PNode;
  head, tail: Integer;
  p: PNode;
begin
  if t = nil then Exit;
  head := 1;
  tail := 1;
  q[1] := t;
  while head <= tail do
  begin
    p := q[head];
    Inc(head);
    Write(p^.Word, ' ');
    if p^.Left <> nil then begin Inc(tail); q[tail] := p^.Left; end;
    if p^.Right <> nil then begin Inc(tail); q[tail] := p^.Right; end;
  end;
end;

procedure Sideways(t: PNode; depth: Integer);
begin
  if t = nil then Exit;
  Sideways(t^.Right, depth + 1);
  Writeln('':depth * 4, t^.Word);
  Sideways(t^.Left, depth + 1);
end;

procedure FreeTree(var t: PNode);
begin
  if t = nil then Exit;
  FreeTree(t^.Left);
  FreeTree(t^.Right);
  Dispose(t);
  Dec(NodeCount);
  t := nil;
end;

procedure Show;
begin
  Write('in:    '); InOrder(Root); Writeln;
  Write('pre:   '); PreOrder(Root); Writeln;
  Write('post:  '); PostOrder(Root); Writeln;
  Write('level: '); LevelOrder(Root); Writeln;
  Writeln('nodes ', NodeCount, ', height ', Height(Root));
end;

const
  Text = 'mango kiwi apple pear banana kiwi cherry quince fig apple ' +
         'lemon date orange kiwi grape ';

var
  s, w: string;
  i: Integer;
  p: PNode;

begin
  Root := nil;
  NodeCount := 0;
  s := Text;
  while s <> '' do
  begin
    i := Pos(' ', s);
    w := Copy(s, 1, i - 1);
    Delete(s, 1, i);
    Insert(Root, w);
  end;
  Show;
  Sideways(Root, 0);
  p := Find(Root, 'kiwi');
  if p <> nil then Writeln('kiwi seen ', p^.Count, ' times');
  if Find(Root, 'plum') = nil then Writeln('no plum');
  Remove(Root, 'date');     { a leaf }
  Remove(Root, 'fig');      { one child left }
  Remove(Root, 'mango');    { the root, two children }
  Remove(Root, 'nothing');
  Show;
  FreeTree(Root);
  Writeln('after free: ', NodeCount, ' ', Root = nil);
end.
