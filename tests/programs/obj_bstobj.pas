program ObjBstObj;
{ A binary search tree of node objects with recursive methods, a method
  that returns @Self, a virtual method called from the constructor,
  an array on the heap through GetMem, an array of functions, and a
  pointer to an integer. }
type
  PNode = ^TNode;
  TNode = object
    key: Integer;
    left, right: PNode;
    constructor Init(k: Integer);
    procedure Insert(k: Integer);
    function Count: Integer;
    function Depth: Integer; virtual;
    procedure Visit(var acc: Integer);
    function Me: PNode;
  end;
  TArr = array[1..1000] of Integer;
  PArr = ^TArr;
  TFn = function(a, b: Integer): Integer;
constructor TNode.Init(k: Integer);
begin
  key := k; left := nil; right := nil;
  writeln('init ', k, ' depth ', Depth);
end;
procedure TNode.Insert(k: Integer);
begin
  if k < key then
  begin
    if left = nil then left := New(PNode, Init(k)) else left^.Insert(k);
  end
  else if right = nil then right := New(PNode, Init(k))
  else right^.Insert(k);
end;
function TNode.Count: Integer;
var c: Integer;
begin
  c := 1;
  if left <> nil then c := c + left^.Count;
  if right <> nil then c := c + right^.Count;
  Count := c;
end;
function TNode.Depth: Integer;
var a, b: Integer;
begin
  a := 0; b := 0;
  if left <> nil then a := left^.Depth;
  if right <> nil then b := right^.Depth;
  if a > b then Depth := a + 1 else Depth := b + 1;
end;
procedure TNode.Visit(var acc: Integer);
begin
  if left <> nil then left^.Visit(acc);
  acc := acc * 3 + key;
  acc := acc mod 10007;
  if right <> nil then right^.Visit(acc);
end;
function TNode.Me: PNode;
begin
  Me := @Self;
end;
function Add(a, b: Integer): Integer; begin Add := a + b; end;
function Mul(a, b: Integer): Integer; begin Mul := a * b; end;
function Sub(a, b: Integer): Integer; begin Sub := a - b; end;
var
  root: PNode;
  i, acc: Integer;
  p: PArr;
  ops: array[1..3] of TFn;
  t: TNode;
  q: ^Integer;
begin
  root := New(PNode, Init(50));
  for i := 1 to 9 do root^.Insert((i * 37) mod 100);
  writeln(root^.Count, ' ', root^.Depth, ' ', root^.Me^.left^.key, ' ', root^.Me = root);
  acc := 0;
  root^.Visit(acc);
  writeln(acc);
  GetMem(p, 100 * SizeOf(Integer));
  for i := 1 to 100 do p^[i] := i * i;
  acc := 0;
  for i := 1 to 100 do acc := acc + p^[i] mod 7;
  writeln(acc, ' ', p^[10]);
  FreeMem(p, 100 * SizeOf(Integer));
  ops[1] := Add; ops[2] := Mul; ops[3] := Sub;
  for i := 1 to 3 do write(ops[i](7, 3), ' ');
  writeln;
  t.Init(5);
  t.Insert(3);
  writeln(t.Count, ' ', t.Me^.key);
  New(q);
  q^ := 42;
  Inc(q^, 8);
  writeln(q^);
  Dispose(q);
end.
