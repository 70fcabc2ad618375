program NewDispose;
{ New and Dispose on every kind of pointer-valued expression: variables,
  fields, array elements, dereferenced pointers, function results, object
  pointers with constructors and destructors. }
type
  PNode = ^TNode;
  TNode = record
    Value: integer;
    Next: PNode;
  end;
  PPNode = ^PNode;
  PTree = ^TTree;
  TTree = record
    Key: integer;
    Left, Right: PTree;
  end;
  Holder = record
    Items: array[1..3] of PNode;
    Head: PNode;
  end;
  PShape = ^TShape;
  TShape = object
    Name: string[10];
    constructor Init(const AName: string);
    destructor Done; virtual;
    function Area: integer; virtual;
  end;
  PSquare = ^TSquare;
  TSquare = object(TShape)
    Side: integer;
    constructor Init(ASide: integer);
    destructor Done; virtual;
    function Area: integer; virtual;
  end;
  PBox = ^TBox;
  TBox = record
    Shape: PShape;
    Tag: integer;
  end;

var
  list, p: PNode;
  pp: PPNode;
  arr: array[1..4] of PNode;
  h: Holder;
  ph: ^Holder;
  root: PTree;
  s: PShape;
  shapes: array[1..3] of PShape;
  box: PBox;
  i, disposed: integer;

constructor TShape.Init(const AName: string);
begin
  Name := AName;
end;

destructor TShape.Done;
begin
  writeln('done ', Name);
  inc(disposed);
end;

function TShape.Area: integer;
begin
  Area := 0;
end;

constructor TSquare.Init(ASide: integer);
begin
  TShape.Init('square');
  Side := ASide;
end;

destructor TSquare.Done;
begin
  write('square ');
  TShape.Done;
end;

function TSquare.Area: integer;
begin
  Area := Side * Side;
end;

function Last(n: PNode): PNode;
begin
  while n^.Next <> nil do n := n^.Next;
  Last := n;
end;

function Unlink(var head: PNode): PNode;
begin
  Unlink := head;
  head := head^.Next;
end;

function MakeShape(k: integer): PShape;
begin
  if k = 0 then MakeShape := new(PShape, Init('plain'))
  else MakeShape := new(PSquare, Init(k));
end;

procedure Insert(var t: PTree; k: integer);
begin
  if t = nil then
  begin
    new(t);
    t^.Key := k;
    t^.Left := nil;
    t^.Right := nil;
  end
  else if k < t^.Key then Insert(t^.Left, k)
  else Insert(t^.Right, k);
end;

procedure Walk(t: PTree);
begin
  if t <> nil then
  begin
    Walk(t^.Left);
    write(t^.Key, ' ');
    Walk(t^.Right);
  end;
end;

procedure FreeTree(t: PTree);
begin
  if t <> nil then
  begin
    FreeTree(t^.Left);
    FreeTree(t^.Right);
    dispose(t);
  end;
end;

begin
  disposed := 0;
  { A list built through the fields of the nodes. }
  new(list);
  list^.Value := 1;
  new(list^.Next);
  list^.Next^.Value := 2;
  new(list^.Next^.Next);
  list^.Next^.Next^.Value := 3;
  list^.Next^.Next^.Next := nil;
  new(Last(list)^.Next);
  p := list^.Next^.Next^.Next;
  p^.Value := 4;
  p^.Next := nil;
  p := list;
  while p <> nil do
  begin
    write(p^.Value, ' ');
    p := p^.Next;
  end;
  writeln;
  dispose(Last(list));
  list^.Next^.Next^.Next := nil;
  dispose(list^.Next^.Next);
  list^.Next^.Next := nil;
  dispose(Unlink(list));
  writeln(list^.Value);
  dispose(Last(list));

  { Array elements and fields of records, reached directly and through a
    pointer. }
  for i := 1 to 4 do
  begin
    new(arr[i]);
    arr[i]^.Value := i * i;
  end;
  for i := 4 downto 1 do write(arr[i]^.Value, ' ');
  writeln;
  for i := 1 to 4 do dispose(arr[i]);
  new(ph);
  for i := 1 to 3 do
  begin
    new(ph^.Items[i]);
    ph^.Items[i]^.Value := 10 * i;
  end;
  new(h.Head);
  h.Head^.Value := 99;
  h.Items[2] := ph^.Items[2];
  writeln(ph^.Items[1]^.Value + ph^.Items[3]^.Value, ' ', h.Items[2]^.Value, ' ', h.Head^.Value);
  for i := 1 to 3 do dispose(ph^.Items[i]);
  dispose(h.Head);
  dispose(ph);

  { New as a function of the pointer type. }
  p := new(PNode);
  p^.Value := 8;
  p^.Next := New(PNode);
  p^.Next^.Value := 9;
  writeln(p^.Value + p^.Next^.Value);
  dispose(p^.Next);
  dispose(p);

  { A pointer to a pointer. }
  new(pp);
  new(pp^);
  pp^^.Value := 5;
  pp^^.Next := nil;
  writeln(pp^^.Value);
  dispose(pp^);
  dispose(pp);

  { Trees through VAR parameters. }
  root := nil;
  Insert(root, 50);
  Insert(root, 30);
  Insert(root, 70);
  Insert(root, 20);
  Insert(root, 40);
  Insert(root, 60);
  Walk(root);
  writeln;
  FreeTree(root);

  { Objects. }
  new(s, Init('circle'));
  writeln(s^.Name, ' ', s^.Area);
  dispose(s, Done);
  s := new(PSquare, Init(4));
  writeln(s^.Name, ' ', s^.Area);
  dispose(s, Done);
  for i := 1 to 3 do shapes[i] := MakeShape(i - 1);
  for i := 1 to 3 do write(shapes[i]^.Name, ':', shapes[i]^.Area, ' ');
  writeln;
  for i := 1 to 3 do dispose(shapes[i], Done);
  new(shapes[2], Init('second'));
  writeln(shapes[2]^.Name);
  dispose(shapes[2], Done);
  new(box);
  new(box^.Shape, Init('boxed'));
  box^.Tag := 7;
  writeln(box^.Shape^.Name, ' ', box^.Tag);
  dispose(box^.Shape, Done);
  dispose(box);
  dispose(MakeShape(3), Done);
  writeln('disposed ', disposed);
end.
