program Shapes3;
{ Three levels of objects: TShape -> TRectangle -> TSquare, TShape ->
  TEllipse -> TCircle; virtual Area/Name/Describe, constructors calling
  inherited ones, virtual destructors, a polymorphic linked list. }

type
  PShape = ^TShape;
  TShape = object
    X, Y: Integer;
    Next: PShape;
    constructor Init(ax, ay: Integer);
    destructor Done; virtual;
    function Area: Real; virtual;
    function Name: string; virtual;
    function Describe: string;
    procedure MoveBy(dx, dy: Integer);
  end;

  PRectangle = ^TRectangle;
  TRectangle = object(TShape)
    W, H: Integer;
    constructor Init(ax, ay, aw, ah: Integer);
    function Area: Real; virtual;
    function Name: string; virtual;
  end;

  PSquare = ^TSquare;
  TSquare = object(TRectangle)
    constructor Init(ax, ay, side: Integer);
    destructor Done; virtual;
    function Name: string; virtual;
  end;

  PEllipse = ^TEllipse;
  TEllipse = object(TShape)
    RX, RY: Real;
    constructor Init(ax, ay: Integer; arx, ary: Real);
    function Area: Real; virtual;
    function Name: string; virtual;
  end;

  PCircle = ^TCircle;
  TCircle = object(TEllipse)
    constructor Init(ax, ay: Integer; r: Real);
    function Name: string; virtual;
  end;

var
  Alive: Integer;
  Log: string;

constructor TShape.Init(ax, ay: Integer);
begin
  X := ax;
  Y := ay;
  Next := nil;
  Inc(Alive);
end;

destructor TShape.Done;
begin
  Dec(Alive);
  Log := Log + Name[1];
end;

function TShape.Area: Real;
begin
  Area := 0;
end;

function TShape.Name: string;
begin
  Name := 'shape';
end;

function TShape.Describe: string;
var
  s, t: string;
begin
  Str(Area:0:2, s);
  Str(X, t);
  s := Name + ' at (' + t + ',';
  Str(Y, t);
  s := s + t + ') area ';
  Str(Area:0:2, t);
  Describe := s + t;
end;

procedure TShape.MoveBy(dx, dy: Integer);
begin
  Inc(X, dx);
  Inc(Y, dy);
end;

constructor TRectangle.Init(ax, ay, aw, ah: Integer);
begin
  inherited Init(ax, ay);
  W := aw;
  H := ah;
end;

function TRectangle.Area: Real;
begin
  Area := W * H;
end;

function TRectangle.Name: string;
begin
  Name := 'rectangle';
end;

constructor TSquare.Init(ax, ay, side: Integer);
begin
  inherited Init(ax, ay, side, side);
end;

destructor TSquare.Done;
begin
  Log := Log + '!';
  inherited Done;
end;

function TSquare.Name: string;
begin
  Name := 'square';
end;

constructor TEllipse.Init(ax, ay: Integer; arx, ary: Real);
begin
  TShape.Init(ax, ay);
  RX := arx;
  RY := ary;
end;

function TEllipse.Area: Real;
begin
  Area := Pi * RX * RY;
end;

function TEllipse.Name: string;
begin
  Name := 'ellipse';
end;

constructor TCircle.Init(ax, ay: Integer; r: Real);
begin
  inherited Init(ax, ay, r, r);
end;

function TCircle.Name: string;
begin
  Name := 'circle (' + inherited Name + ')';
end;

var
  Head, P, Q: PShape;
  Total: Real;
  Count: Integer;
  R: TRectangle;
  S: TSquare;

procedure Push(s: PShape);
begin
  s^.Next := Head;
  Head := s;
end;

function Largest: PShape;
var
  best, p: PShape;
begin
  best := Head;
  p := Head;
  while p <> nil do
  begin
    if p^.Area > best^.Area then best := p;
    p := p^.Next;
  end;
  Largest := best;
end;

begin
  Alive := 0;
  Log := '';
  Head := nil;
  Push(New(PRectangle, Init(0, 0, 4, 3)));
  Push(New(PSquare, Init(1, 1, 5)));
  Push(New(PEllipse, Init(2, -3, 2, 1.5)));
  Push(New(PCircle, Init(-4, 4, 1)));
  Push(New(PShape, Init(9, 9)));
  New(PSquare(P), Init(7, 7, 2));
  Push(P);
  Writeln('alive: ', Alive);
  Total := 0;
  Count := 0;
  P := Head;
  while P <> nil do
  begin
    P^.MoveBy(1, -1);
    Writeln(P^.Describe);
    Total := Total + P^.Area;
    Inc(Count);
    P := P^.Next;
  end;
  Writeln(Count, ' shapes, total area ', Total:0:3);
  Writeln('largest: ', Largest^.Name);

  { static objects: a square assigned to a rectangle keeps only the rectangle part }
  S.Init(0, 0, 6);
  R.Init(1, 2, 3, 4);
  Writeln(R.Describe);
  Writeln(S.Describe);
  R.Done;
  R := S;
  Writeln('after R := S: ', R.W, 'x', R.H, ' at ', R.X, ',', R.Y);
  S.Done;

  { free the list, every destructor runs through the VMT }
  P := Head;
  while P <> nil do
  begin
    Q := P^.Next;
    Dispose(P, Done);
    P := Q;
  end;
  Writeln('alive: ', Alive, ' log: ', Log);
end.
