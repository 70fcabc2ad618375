program ObjSelf;
{ Self inside methods: its fields, its virtual methods, its address handed
  to a registry, Self as a VAR argument, WITH Self and Self in a routine
  nested in a method. }
type
  PShape = ^TShape;
  TShape = object
    x: Integer;
    constructor Init(ax: Integer);
    function Area: Integer; virtual;
    procedure Test;
  end;
  PSq = ^TSq;
  TSq = object(TShape)
    function Area: Integer; virtual;
  end;
var registry: array[1..4] of PShape; nreg: Integer;
procedure Register(p: PShape);
begin
  Inc(nreg); registry[nreg] := p;
end;
procedure Twice(var s: TShape);
begin
  s.x := s.x * 2;
end;
constructor TShape.Init(ax: Integer);
begin
  Self.x := ax;
  Register(@Self);
end;
function TShape.Area: Integer;
begin
  Area := x;
end;
function TSq.Area: Integer;
begin
  Area := x * x;
end;
procedure TShape.Test;
  procedure Inner;
  begin
    writeln('inner ', Self.x, ' ', Self.Area);
  end;
begin
  writeln(Self.Area, ' ', Area);
  Twice(Self);
  with Self do writeln(x, ' ', Area);
  Inner;
end;
var a: TShape; b: TSq; p: PShape; i: Integer;
begin
  nreg := 0;
  a.Init(3);
  b.Init(4);
  p := New(PSq, Init(5));
  a.Test; b.Test; p^.Test;
  for i := 1 to nreg do write(registry[i]^.Area, ' ');
  writeln;
end.
