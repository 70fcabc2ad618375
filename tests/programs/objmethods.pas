program ObjectsInMethods;
{ New and Dispose with constructors and virtual destructors called inside
  methods: the constructor works on the new object while its arguments
  still see the method's own fields. }
type
  PNode = ^TNode;
  TNode = object
    v: integer;
    next: PNode;
    constructor Init(x: integer; n: PNode);
    destructor Done; virtual;
    procedure Show; virtual;
    function Make(x: integer): PNode;
  end;
  PBig = ^TBig;
  TBig = object(TNode)
    destructor Done; virtual;
    procedure Show; virtual;
  end;
constructor TNode.Init(x: integer; n: PNode); begin v := x; next := n end;
destructor TNode.Done; begin writeln('done ', v); if next <> nil then Dispose(next, Done) end;
procedure TNode.Show; begin writeln('node ', v) end;
function TNode.Make(x: integer): PNode; begin Make := New(PBig, Init(x + v * 10, nil)) end;
destructor TBig.Done; begin writeln('big done ', v); inherited Done end;
procedure TBig.Show; begin writeln('big ', v) end;
var p, q: PNode;
begin
  q := New(PNode, Init(1, nil));
  p := New(PNode, Init(2, q^.Make(7)));
  p^.next^.Show;
  p^.Show;
  Dispose(p, Done);
  Dispose(q, Done);
end.
