program DeepRec;
{ Deep recursion: 100,000 nested calls with locals and parameters, a deep
  recursive sum and depth-first traversal of a long linked list. }
type
  PNode = ^Node;
  Node = record
    v: Integer;
    next: PNode;
  end;
var
  head, p: PNode;
  i: Integer;

function Depth(n: Integer): Integer;
var
  pad: array[1..4] of Integer;
begin
  pad[1] := n;
  if n = 0 then
    Depth := 0
  else
    Depth := Depth(n - 1) + 1 + pad[1] - n;
end;

function SumTo(n: Integer): Integer;
begin
  if n = 0 then SumTo := 0 else SumTo := (n mod 1000) + SumTo(n - 1);
end;

function ListSum(l: PNode): Integer;
begin
  if l = nil then ListSum := 0 else ListSum := l^.v + ListSum(l^.next);
end;

begin
  writeln(Depth(100000));
  writeln(SumTo(100000));
  head := nil;
  for i := 1 to 50000 do
  begin
    New(p);
    p^.v := i mod 10;
    p^.next := head;
    head := p;
  end;
  writeln(ListSum(head));
end.
