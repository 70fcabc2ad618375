unit uv_shape;
{ The object types of UnitVmt; their methods format through uv_fmt, which
  only the implementation part uses. }

interface

type
  PShape = ^TShape;
  TShape = object
    Name: string[20];
    constructor Init(const n: string);
    destructor Done; virtual;
    function Area: Integer; virtual;
    function Describe: string;
  end;
  PBox = ^TBox;
  TBox = object(TShape)
    W, H: Integer;
    constructor InitBox(const n: string; aw, ah: Integer);
    function Area: Integer; virtual;
  end;

const
  Made: Integer = 0;

implementation

uses uv_fmt;

constructor TShape.Init(const n: string);
begin
  Name := n;
  Inc(Made);
end;

destructor TShape.Done;
begin
  writeln('done ', Name);
end;

function TShape.Area: Integer;
begin
  Area := 0;
end;

function TShape.Describe: string;
begin
  Describe := Labelled(Name, Area);
end;

constructor TBox.InitBox(const n: string; aw, ah: Integer);
begin
  Init(n);
  W := aw;
  H := ah;
end;

function TBox.Area: Integer;
begin
  Area := W * H;
end;

end.
