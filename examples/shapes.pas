{ Run it: ./run.sh examples/shapes.pas
  Objects with virtual methods: a list of shapes drawn through a base type. }
program Shapes;
type
  PShape = ^TShape;
  TShape = object
    name: String[16];
    constructor Init(const n: String);
    destructor Done; virtual;
    function Area: Double; virtual;
    function Perimeter: Double; virtual;
    procedure Report;
  end;

  PCircle = ^TCircle;
  TCircle = object(TShape)
    radius: Double;
    constructor Init(r: Double);
    function Area: Double; virtual;
    function Perimeter: Double; virtual;
  end;

  PRectangle = ^TRectangle;
  TRectangle = object(TShape)
    width, height: Double;
    constructor Init(w, h: Double);
    function Area: Double; virtual;
    function Perimeter: Double; virtual;
  end;

  PSquare = ^TSquare;
  TSquare = object(TRectangle)
    constructor Init(side: Double);
  end;

constructor TShape.Init(const n: String);
begin
  name := n;
end;

destructor TShape.Done;
begin
end;

function TShape.Area: Double;
begin
  Area := 0;
end;

function TShape.Perimeter: Double;
begin
  Perimeter := 0;
end;

procedure TShape.Report;
begin
  writeln(name:10, '  area ', Area:9:3, '  perimeter ', Perimeter:8:3);
end;

constructor TCircle.Init(r: Double);
begin
  inherited Init('circle');
  radius := r;
end;

function TCircle.Area: Double;
begin
  Area := Pi * radius * radius;
end;

function TCircle.Perimeter: Double;
begin
  Perimeter := 2 * Pi * radius;
end;

constructor TRectangle.Init(w, h: Double);
begin
  inherited Init('rectangle');
  width := w;
  height := h;
end;

function TRectangle.Area: Double;
begin
  Area := width * height;
end;

function TRectangle.Perimeter: Double;
begin
  Perimeter := 2 * (width + height);
end;

constructor TSquare.Init(side: Double);
begin
  inherited Init(side, side);
  name := 'square';
end;

var
  list: array[1..4] of PShape;
  i: Integer;
  total: Double;
begin
  list[1] := New(PCircle, Init(1.5));
  list[2] := New(PRectangle, Init(2, 3.5));
  list[3] := New(PSquare, Init(4));
  list[4] := New(PCircle, Init(0.5));
  total := 0;
  for i := 1 to 4 do
  begin
    list[i]^.Report;
    total := total + list[i]^.Area;
  end;
  writeln('total area ', total:0:3);
  for i := 1 to 4 do
    Dispose(list[i], Done);
end.
