program ObjRegress;
{ Small cases of object, pointer and routine code that once went wrong. }
type
  PBase = ^TBase;
  TBase = object
    id: Integer;
    constructor Init(anId: Integer);
    function Tag: String; virtual;
  end;
  PMid = ^TMid;
  TMid = object(TBase)
    extra: Integer;
    constructor Init(anId, anExtra: Integer);
    function Tag: String; virtual;
  end;
  TCompare = function(a, b: Integer): Integer;
  PLeaf = ^TLeaf;
  TLeaf = object(TMid)
    constructor Init(anId: Integer);
    function Tag: String; virtual;
  end;

constructor TBase.Init(anId: Integer);
begin
  id := anId;
end;

function TBase.Tag: String;
begin
  Tag := 'base';
end;

{ The ancestor's constructor named by its type works on Self. }
constructor TMid.Init(anId, anExtra: Integer);
begin
  TBase.Init(anId);
  extra := anExtra;
end;

function TMid.Tag: String;
begin
  Tag := 'mid/' + TBase.Tag;
end;

constructor TLeaf.Init(anId: Integer);
begin
  TMid.Init(anId, anId * 10);
end;

function TLeaf.Tag: String;
begin
  Tag := 'leaf/' + TMid.Tag;
end;

type
  PCell = ^TCell;
  TCell = object
    v: Integer;
    next: PCell;
    constructor Init(x: Integer);
    destructor Done; virtual;
    procedure Append(x: Integer);
  end;
  PHolder = ^THolder;
  THolder = record
    cells: array[1..2] of PCell;
    link: PHolder;
  end;

  TPair = record
    x, y: Integer;
  end;

  { Methods whose structured results are set part by part. }
  TMaker = object
    base: Integer;
    function Pair: TPair;
    function Code: String;
  end;

var
  liveCells: Integer;

function TMaker.Pair: TPair;
begin
  Pair.x := base + 1;
  Pair.y := base * 2;
end;

function TMaker.Code: String;
begin
  Code := 'abc';
  Code[2] := Chr(Ord('0') + base);
end;

constructor TCell.Init(x: Integer);
begin
  v := x;
  next := nil;
  Inc(liveCells);
end;

{ Dispose of a field of Self: the field's address must survive the
  destructor call. }
destructor TCell.Done;
begin
  if next <> nil then Dispose(next, Done);
  Dec(liveCells);
end;

procedure TCell.Append(x: Integer);
begin
  if next = nil then New(next, Init(x)) else next^.Append(x);
end;

function Descending(a, b: Integer): Integer;
begin
  Descending := b - a;
end;

function Ascending(a, b: Integer): Integer;
begin
  Ascending := a - b;
end;

function Apply(cmp: TCompare; x: Integer): Integer;
begin
  Apply := cmp(x, 1);
end;

{ A procedural parameter handed on to another routine. }
function Twice(cmp: TCompare; x: Integer): Integer;
begin
  Twice := Apply(cmp, x) + Apply(cmp, x + 1);
end;

procedure Choose(var f: TCompare; up: Boolean);
begin
  if up then f := Ascending else f := Descending;
end;

var
  cmpVar: TCompare;
  a, b, c: PBase;
  m: PMid;
  l: TLeaf;
  h: PHolder;
  k: Integer;
  maker: TMaker;
  pr: TPair;

begin
  { Two New(p, Init) statements in a row give two objects. }
  New(m, Init(1, 2));
  a := m;
  New(m, Init(3, 4));
  b := m;
  c := New(PLeaf, Init(5));
  writeln(a^.id, ' ', b^.id, ' ', c^.id, ' ', a <> b, ' ', b <> c);
  writeln(PMid(a)^.extra, ' ', PMid(b)^.extra, ' ', PMid(c)^.extra);
  writeln(a^.Tag, ' ', c^.Tag);
  l.Init(7);
  writeln(l.id, ' ', l.extra, ' ', l.Tag);

  { A procedural variable passed for a procedural parameter is not called. }
  cmpVar := Descending;
  writeln(Apply(cmpVar, 3), ' ', Twice(cmpVar, 3), ' ', Twice(Ascending, 3));
  Choose(cmpVar, True);
  writeln(Apply(cmpVar, 3));
  Choose(cmpVar, False);
  writeln(Apply(cmpVar, 3));

  { new(x, Init) into a field, an element and a field behind two pointers. }
  liveCells := 0;
  New(h);
  New(h^.link);
  New(h^.cells[1], Init(10));
  New(h^.link^.cells[2], Init(20));
  for k := 1 to 3 do h^.cells[1]^.Append(10 + k);
  h^.link^.cells[2]^.Append(21);
  writeln(h^.cells[1]^.v, ' ', h^.cells[1]^.next^.next^.v, ' ', h^.link^.cells[2]^.next^.v,
    ' live ', liveCells);
  Dispose(h^.cells[1], Done);
  writeln('live ', liveCells);
  Dispose(h^.link^.cells[2], Done);
  writeln('live ', liveCells);
  Dispose(h^.link);
  Dispose(h);

  maker.base := 4;
  pr := maker.Pair;
  writeln(pr.x, ' ', pr.y, ' ', maker.Pair.y, ' ', maker.Code);
end.
