program Objects;
{ Objects with virtual methods: a heterogeneous array of shapes created
  with New and a constructor, stepped and measured through virtual calls. }
type
  PShape = ^TShape;
  TShape = object
    X, Y: Integer;
    constructor Init(AX, AY: Integer);
    procedure Move(DX, DY: Integer);
    function Area: Integer; virtual;
    function Weight: Integer; virtual;
  end;
  PRect = ^TRect;
  TRect = object(TShape)
    W, H: Integer;
    constructor Init(AX, AY, AW, AH: Integer);
    function Area: Integer; virtual;
  end;
  PSquare = ^TSquare;
  TSquare = object(TRect)
    constructor Init(AX, AY, S: Integer);
    function Weight: Integer; virtual;
  end;
  PCircle = ^TCircle;
  TCircle = object(TShape)
    R: Integer;
    constructor Init(AX, AY, AR: Integer);
    function Area: Integer; virtual;
  end;

constructor TShape.Init(AX, AY: Integer);
begin
  X := AX;
  Y := AY;
end;

procedure TShape.Move(DX, DY: Integer);
begin
  X := (X + DX) and 1023;
  Y := (Y + DY) and 1023;
end;

function TShape.Area: Integer;
begin
  Area := 0;
end;

function TShape.Weight: Integer;
begin
  Weight := Area + X - Y;
end;

constructor TRect.Init(AX, AY, AW, AH: Integer);
begin
  TShape.Init(AX, AY);
  W := AW;
  H := AH;
end;

function TRect.Area: Integer;
begin
  Area := W * H;
end;

constructor TSquare.Init(AX, AY, S: Integer);
begin
  TRect.Init(AX, AY, S, S);
end;

function TSquare.Weight: Integer;
begin
  Weight := TRect.Weight * 2;
end;

constructor TCircle.Init(AX, AY, AR: Integer);
begin
  TShape.Init(AX, AY);
  R := AR;
end;

function TCircle.Area: Integer;
begin
  Area := 3 * R * R;
end;

const
  Count = 1000;
var
  Shapes: array[1..Count] of PShape;
  I, Round, Sum: Integer;
begin
  for I := 1 to Count do
    case I mod 4 of
      0: Shapes[I] := New(PShape, Init(I, 2 * I));
      1: Shapes[I] := New(PRect, Init(I, I, I mod 17, I mod 13));
      2: Shapes[I] := New(PSquare, Init(2 * I, I, I mod 19));
      3: Shapes[I] := New(PCircle, Init(I, 3 * I, I mod 23));
    end;
  Sum := 0;
  for Round := 1 to 25000 do
    for I := 1 to Count do
    begin
      Shapes[I]^.Move(Round and 7, I and 3);
      Sum := (Sum + Shapes[I]^.Weight) and $FFFFFFF;
    end;
  for I := 1 to Count do
    Dispose(Shapes[I]);
  WriteLn('objects: ', Sum);
end.
