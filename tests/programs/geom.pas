unit Geom;
{ A unit exporting a record type, an object type with a virtual method,
  functions and a procedure; its implementation uses the unit Tally. }

interface

type
  Point = record
    x, y: Integer;
  end;

  PShape = ^TShape;
  TShape = object
    origin: Point;
    constructor Init(x, y: Integer);
    function Area: Integer; virtual;
    function Name: String; virtual;
  end;

  PSquare = ^TSquare;
  TSquare = object(TShape)
    side: Integer;
    constructor Init(x, y, s: Integer);
    function Area: Integer; virtual;
    function Name: String; virtual;
  end;

function MakePoint(x, y: Integer): Point;
function Manhattan(const a, b: Point): Integer;
procedure MovePoint(var p: Point; dx, dy: Integer);

implementation

uses Tally;

function MakePoint(x, y: Integer): Point;
var
  p: Point;
begin
  p.x := x;
  p.y := y;
  MakePoint := p;
end;

function Manhattan(const a, b: Point): Integer;
begin
  Bump(1);
  Manhattan := Abs(a.x - b.x) + Abs(a.y - b.y);
end;

procedure MovePoint(var p: Point; dx, dy: Integer);
begin
  Bump(2);
  p.x := p.x + dx;
  p.y := p.y + dy;
end;

constructor TShape.Init(x, y: Integer);
begin
  origin := MakePoint(x, y);
end;

function TShape.Area: Integer;
begin
  Area := 0;
end;

function TShape.Name: String;
begin
  Name := 'shape';
end;

constructor TSquare.Init(x, y, s: Integer);
begin
  inherited Init(x, y);
  side := s;
end;

function TSquare.Area: Integer;
begin
  Area := side * side;
end;

function TSquare.Name: String;
begin
  Name := 'square';
end;

begin
  writeln('Geom initialised');
end.
