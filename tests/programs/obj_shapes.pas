program ObjShapes;
{ A shape hierarchy: three levels of inheritance, virtual area, perimeter
  and name, a polygon object holding an array of point records, a drawing
  that keeps pointers to shapes, sorted by area, and totals printed with
  formatted reals. }
const
  MaxPts = 8;
  MaxShapes = 10;
type
  TPoint = record
    x, y: Real;
  end;

  PShape = ^TShape;
  TShape = object
    id: Integer;
    origin: TPoint;
    constructor Init(anId: Integer; ox, oy: Real);
    destructor Done; virtual;
    function Area: Real; virtual;
    function Perimeter: Real; virtual;
    function Name: String; virtual;
    procedure MoveBy(dx, dy: Real);
    procedure Report;
  end;

  PRect = ^TRect;
  TRect = object(TShape)
    w, h: Real;
    constructor Init(anId: Integer; ox, oy, aw, ah: Real);
    function Area: Real; virtual;
    function Perimeter: Real; virtual;
    function Name: String; virtual;
  end;

  PSquare = ^TSquare;
  TSquare = object(TRect)
    constructor Init(anId: Integer; ox, oy, side: Real);
    function Name: String; virtual;
  end;

  PCircle = ^TCircle;
  TCircle = object(TShape)
    r: Real;
    constructor Init(anId: Integer; ox, oy, ar: Real);
    function Area: Real; virtual;
    function Perimeter: Real; virtual;
    function Name: String; virtual;
  end;

  PPolygon = ^TPolygon;
  TPolygon = object(TShape)
    n: Integer;
    pts: array[1..MaxPts] of TPoint;
    constructor Init(anId: Integer);
    procedure Add(px, py: Real);
    function Area: Real; virtual;
    function Perimeter: Real; virtual;
    function Name: String; virtual;
    destructor Done; virtual;
  end;

var
  destroyed: Integer;

constructor TShape.Init(anId: Integer; ox, oy: Real);
begin
  id := anId;
  origin.x := ox;
  origin.y := oy;
end;

destructor TShape.Done;
begin
  Inc(destroyed);
end;

function TShape.Area: Real;
begin
  Area := 0;
end;

function TShape.Perimeter: Real;
begin
  Perimeter := 0;
end;

function TShape.Name: String;
begin
  Name := 'shape';
end;

procedure TShape.MoveBy(dx, dy: Real);
begin
  origin.x := origin.x + dx;
  origin.y := origin.y + dy;
end;

procedure TShape.Report;
begin
  writeln('#', id:2, ' ', Name:8, ' at (', origin.x:6:2, ',', origin.y:6:2,
    ') area ', Area:9:3, ' perimeter ', Perimeter:8:3);
end;

constructor TRect.Init(anId: Integer; ox, oy, aw, ah: Real);
begin
  inherited Init(anId, ox, oy);
  w := aw;
  h := ah;
end;

function TRect.Area: Real;
begin
  Area := w * h;
end;

function TRect.Perimeter: Real;
begin
  Perimeter := 2 * (w + h);
end;

function TRect.Name: String;
begin
  Name := 'rect';
end;

constructor TSquare.Init(anId: Integer; ox, oy, side: Real);
begin
  inherited Init(anId, ox, oy, side, side);
end;

function TSquare.Name: String;
begin
  Name := 'square';
end;

constructor TCircle.Init(anId: Integer; ox, oy, ar: Real);
begin
  TShape.Init(anId, ox, oy);
  r := ar;
end;

function TCircle.Area: Real;
begin
  Area := Pi * r * r;
end;

function TCircle.Perimeter: Real;
begin
  Perimeter := 2 * Pi * r;
end;

function TCircle.Name: String;
begin
  Name := 'circle';
end;

constructor TPolygon.Init(anId: Integer);
begin
  inherited Init(anId, 0, 0);
  n := 0;
end;

procedure TPolygon.Add(px, py: Real);
begin
  if n < MaxPts then
  begin
    Inc(n);
    pts[n].x := px;
    pts[n].y := py;
  end;
end;

function TPolygon.Area: Real;
var
  i, j: Integer;
  s: Real;
begin
  s := 0;
  for i := 1 to n do
  begin
    j := i mod n + 1;
    s := s + pts[i].x * pts[j].y - pts[j].x * pts[i].y;
  end;
  Area := Abs(s) / 2;
end;

function TPolygon.Perimeter: Real;
var
  i, j: Integer;
  s: Real;
begin
  s := 0;
  for i := 1 to n do
  begin
    j := i mod n + 1;
    s := s + Sqrt(Sqr(pts[j].x - pts[i].x) + Sqr(pts[j].y - pts[i].y));
  end;
  Perimeter := s;
end;

function TPolygon.Name: String;
begin
  Name := 'poly' + Chr(Ord('0') + n);
end;

destructor TPolygon.Done;
begin
  writeln('  polygon ', id, ' with ', n, ' points removed');
  inherited Done;
end;

var
  shapes: array[1..MaxShapes] of PShape;
  count, i, j: Integer;
  tmp: PShape;
  poly: PPolygon;
  total: Real;
  sq: TSquare;

begin
  destroyed := 0;
  count := 0;
  Inc(count); shapes[count] := New(PRect, Init(count, 1, 1, 3, 4));
  Inc(count); shapes[count] := New(PCircle, Init(count, -2, 0.5, 1.5));
  Inc(count); shapes[count] := New(PSquare, Init(count, 0, 0, 2.5));
  New(poly, Init(4));
  poly^.Add(0, 0); poly^.Add(4, 0); poly^.Add(4, 3);
  Inc(count); shapes[count] := poly;
  New(poly, Init(5));
  poly^.Add(0, 0); poly^.Add(2, 0); poly^.Add(2, 2); poly^.Add(0, 2);
  Inc(count); shapes[count] := poly;
  Inc(count); shapes[count] := New(PShape, Init(count, 9, 9));

  writeln('As created:');
  for i := 1 to count do
    shapes[i]^.Report;

  for i := 1 to count do
    shapes[i]^.MoveBy(i * 0.5, -i);

  { sort by area, descending }
  for i := 1 to count - 1 do
    for j := count downto i + 1 do
      if shapes[j]^.Area > shapes[j - 1]^.Area then
      begin
        tmp := shapes[j];
        shapes[j] := shapes[j - 1];
        shapes[j - 1] := tmp;
      end;

  writeln('Sorted by area:');
  total := 0;
  for i := 1 to count do
  begin
    shapes[i]^.Report;
    total := total + shapes[i]^.Area;
  end;
  writeln('total area ', total:0:4, ' mean ', total / count:10:4);
  writeln('exp form ', total);

  sq.Init(99, 1, 2, 1.25);
  sq.Report;
  writeln('square: ', sq.Name, ' area ', sq.Area:0:2);
  sq.Done;

  for i := count downto 1 do
    Dispose(shapes[i], Done);
  writeln('destroyed ', destroyed);
end.
