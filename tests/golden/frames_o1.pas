{ kvr }
{ The frame shapes of routines at the default level. }
program Frames_O1;

var
  G: Integer;
  S: String;
  R: Real;

{ No parameters, locals or temporaries: no frame. }
procedure Plain;
begin
  G := 1
end;

procedure Outer;

  { Nested at depth 2 without a frame: returns past the static link. }
  procedure Inner;
  begin
    G := 2
  end;

begin
  Inner
end;

{ Parameters but no locals: a frame without sub esp. }
procedure WithParams(A, B: Integer);
begin
  G := A + B
end;

{ A string result: a frame although its frame size is 0; nothing loaded. }
function Text2: String;
begin
  Text2 := 'ab'
end;

{ Result of 2 bytes and a local of 4: frame size 6, rounded up to 8. }
function Six: Word;
var
  X: Integer;
begin
  X := 5;
  Six := X
end;

{ A real result: loaded onto the FPU stack. }
function Half: Real;
begin
  Half := 0.5
end;

{ A local variable: a frame with sub esp. }
procedure WithLocal;
var
  L: Integer;
begin
  L := G;
  G := L
end;

begin
  Plain;
  Outer;
  WithParams(3, 4);
  S := Text2;
  G := Six;
  R := Half;
  WithLocal
end.
