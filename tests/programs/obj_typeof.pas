{ TypeOf: the VMT pointer of an object or of an object type, compared to
  tell the dynamic type of objects reached through pointers, for types of
  the program and of a unit. }
program ObjTypeOf;

uses Obj_Widgets;

type
  PShape = ^TShape;
  TShape = object
    Name: string[10];
    constructor Init(const N: string);
    function Kind: string; virtual;
    function IsA(T: Pointer): Boolean;
  end;
  PCircle = ^TCircle;
  TCircle = object(TShape)
    R: Integer;
    function Kind: string; virtual;
  end;
  PSquare = ^TSquare;
  TSquare = object(TShape)
    function Kind: string; virtual;
  end;
  TPlain = TSquare;

constructor TShape.Init(const N: string); begin Name := N; end;
function TShape.Kind: string; begin Kind := 'shape'; end;
function TShape.IsA(T: Pointer): Boolean; begin IsA := TypeOf(Self) = T; end;
function TCircle.Kind: string; begin Kind := 'circle'; end;
function TSquare.Kind: string; begin Kind := 'square'; end;

var
  Shapes: array[1..4] of PShape;
  I, Circles: Integer;
  W: PWidget;
  L: TLabel;
  S: TSquare;

begin
  Shapes[1] := New(PCircle, Init('c1'));
  Shapes[2] := New(PSquare, Init('s1'));
  Shapes[3] := New(PShape, Init('p1'));
  Shapes[4] := New(PCircle, Init('c2'));
  Circles := 0;
  for I := 1 to 4 do
  begin
    Write(Shapes[I]^.Name, ' ', Shapes[I]^.Kind);
    if TypeOf(Shapes[I]^) = TypeOf(TCircle) then
    begin
      Inc(Circles);
      Write(' is a circle');
    end;
    if Shapes[I]^.IsA(TypeOf(TSquare)) then Write(' is a square');
    if TypeOf(Shapes[I]^) <> TypeOf(Shapes[1]^) then Write(' differs from the first');
    WriteLn;
  end;
  WriteLn('circles: ', Circles);
  S.Init('s2');
  WriteLn(TypeOf(S) = TypeOf(TPlain), ' ', TypeOf(S) = TypeOf(TShape), ' ', TypeOf(TPlain) = TypeOf(TSquare));
  L.Init(1, 2, 'label');
  W := @L;
  WriteLn(TypeOf(W^) = TypeOf(TLabel), ' ', TypeOf(W^) = TypeOf(TWidget), ' ', TypeOf(L) <> nil);
  for I := 1 to 4 do Dispose(Shapes[I]);
end.
