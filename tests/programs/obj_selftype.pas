program ObjSelfType;
{ Object types that name themselves inside their declaration: methods that
  take the type by reference and by value, a field pointing to the type,
  a descendant whose virtual method takes the descendant and its ancestor,
  and a pointer type declared in front of the object. }
type
  PNode = ^TNode;
  TNode = object
    val: Integer;
    next: ^TNode;
    constructor Init(v: Integer);
    function Same(var o: TNode): Boolean;
    procedure CopyFrom(o: TNode);
    function Link(p: PNode): PNode;
  end;
  TBig = object(TNode)
    extra: Integer;
    procedure Absorb(var b: TBig; var n: TNode); virtual;
  end;
constructor TNode.Init(v: Integer);
begin
  val := v;
  next := nil;
end;
function TNode.Same(var o: TNode): Boolean;
begin
  Same := o.val = val;
end;
procedure TNode.CopyFrom(o: TNode);
begin
  val := o.val + 1000;
end;
function TNode.Link(p: PNode): PNode;
begin
  next := p;
  Link := @Self;
end;
procedure TBig.Absorb(var b: TBig; var n: TNode);
begin
  extra := b.extra + n.val;
end;
var
  a, b: TNode;
  x, y: TBig;
begin
  a.Init(1);
  b.Init(1);
  writeln(a.Same(b));
  b.CopyFrom(a);
  writeln(b.val, ' ', a.Same(b));
  writeln(a.Link(@b)^.next^.val);
  x.Init(5); y.Init(6);
  x.extra := 10; y.extra := 20;
  x.Absorb(y, a);
  writeln(x.extra);
end.
