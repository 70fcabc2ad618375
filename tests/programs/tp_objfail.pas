program ObjFail;
{ Shapes described on standard input ("circle 3", "rect 2 5", ...) become
  objects whose constructors check their arguments and Fail on bad ones;
  New then yields nil and the line is reported.  The good shapes go into
  a polymorphic list that is printed, scaled and freed. }

type
  PShape = ^TShape;
  TShape = object
    Next: PShape;
    constructor Init;
    destructor Done; virtual;
    function Area: Real; virtual;
    function Name: string; virtual;
    procedure Scale(f: Real); virtual;
  end;

  PCircle = ^TCircle;
  TCircle = object(TShape)
    R: Real;
    constructor Init(ar: Real);
    function Area: Real; virtual;
    function Name: string; virtual;
    procedure Scale(f: Real); virtual;
  end;

  PRect = ^TRect;
  TRect = object(TShape)
    W, H: Real;
    constructor Init(aw, ah: Real);
    function Area: Real; virtual;
    function Name: string; virtual;
    procedure Scale(f: Real); virtual;
  end;

  PSquare = ^TSquare;
  TSquare = object(TRect)
    constructor Init(side: Real);
    function Name: string; virtual;
  end;

  PTriangle = ^TTriangle;
  TTriangle = object(TShape)
    A, B, C: Real;
    constructor Init(x, y, z: Real);
    function Area: Real; virtual;
    function Name: string; virtual;
    procedure Scale(f: Real); virtual;
  end;

var
  Live, Failed: Integer;

constructor TShape.Init;
begin
  Next := nil;
  Inc(Live);
end;

destructor TShape.Done;
begin
  Dec(Live);
end;

function TShape.Area: Real; begin Area := 0; end;
function TShape.Name: string; begin Name := 'shape'; end;
procedure TShape.Scale(f: Real); begin end;

constructor TCircle.Init(ar: Real);
begin
  if ar <= 0 then
  begin
    Inc(Failed);
    Fail;
  end;
  inherited Init;
  R := ar;
end;

function TCircle.Area: Real; begin Area := Pi * R * R; end;
function TCircle.Name: string; begin Name := 'circle'; end;
procedure TCircle.Scale(f: Real); begin R := R * f; end;

constructor TRect.Init(aw, ah: Real);
begin
  if (aw <= 0) or (ah <= 0) then
  begin
    Inc(Failed);
    Fail;
  end;
  inherited Init;
  W := aw;
  H := ah;
end;

function TRect.Area: Real; begin Area := W * H; end;
function TRect.Name: string; begin Name := 'rectangle'; end;
procedure TRect.Scale(f: Real); begin W := W * f; H := H * f; end;

constructor TSquare.Init(side: Real);
begin
  inherited Init(side, side);
end;

function TSquare.Name: string; begin Name := 'square'; end;

constructor TTriangle.Init(x, y, z: Real);
begin
  inherited Init;
  if (x + y <= z) or (x + z <= y) or (y + z <= x) then
  begin
    Dec(Live);
    Inc(Failed);
    Fail;
  end;
  A := x; B := y; C := z;
end;

function TTriangle.Area: Real;
var
  s: Real;
begin
  s := (A + B + C) / 2;
  Area := Sqrt(s * (s - A) * (s - B) * (s - C));
end;

function TTriangle.Name: string; begin Name := 'triangle'; end;
procedure TTriangle.Scale(f: Real); begin A := A * f; B := B * f; C := C * f; end;

var
  Head, Tail, P, Q: PShape;
  Line, Tok, Kind: string;
  Nums: array[1..3] of Real;
  N, LineNo, code: Integer;
  Total: Real;

procedure NextTok(var s: string; var t: string);
var
  k: Integer;
begin
  while (s <> '') and (s[1] = ' ') do Delete(s, 1, 1);
  k := Pos(' ', s);
  if k = 0 then k := Length(s) + 1;
  t := Copy(s, 1, k - 1);
  Delete(s, 1, k);
end;

procedure Append(s: PShape);
begin
  if Head = nil then Head := s else Tail^.Next := s;
  Tail := s;
end;

begin
  Live := 0;
  Failed := 0;
  Head := nil;
  Tail := nil;
  LineNo := 0;
  while not Eof do
  begin
    Readln(Line);
    Inc(LineNo);
    NextTok(Line, Kind);
    if Kind = '' then Continue;
    N := 0;
    code := 0;
    repeat
      NextTok(Line, Tok);
      if Tok <> '' then
      begin
        Inc(N);
        if N <= 3 then Val(Tok, Nums[N], code);
      end;
    until (Tok = '') or (code <> 0);
    if code <> 0 then
    begin
      Writeln('line ', LineNo, ': "', Tok, '" is not a number');
      Continue;
    end;
    P := nil;
    if (Kind = 'circle') and (N = 1) then P := New(PCircle, Init(Nums[1]))
    else if (Kind = 'rect') and (N = 2) then P := New(PRect, Init(Nums[1], Nums[2]))
    else if (Kind = 'square') and (N = 1) then P := New(PSquare, Init(Nums[1]))
    else if (Kind = 'triangle') and (N = 3) then P := New(PTriangle, Init(Nums[1], Nums[2], Nums[3]))
    else
    begin
      Writeln('line ', LineNo, ': cannot make a ', Kind, ' of ', N, ' numbers');
      Continue;
    end;
    if P = nil then Writeln('line ', LineNo, ': the ', Kind, ' was refused')
    else Append(P);
  end;
  Writeln(Live, ' shapes made, ', Failed, ' refused');
  Total := 0;
  P := Head;
  while P <> nil do
  begin
    Writeln(P^.Name:10, P^.Area:10:3);
    Total := Total + P^.Area;
    P := P^.Next;
  end;
  Writeln('total area ', Total:0:3);
  P := Head;
  while P <> nil do
  begin
    P^.Scale(2);
    P := P^.Next;
  end;
  Writeln('scaled by 2: first ', Head^.Area:0:3, ', last ', Tail^.Area:0:3);
  P := Head;
  while P <> nil do
  begin
    Q := P^.Next;
    Dispose(P, Done);
    P := Q;
  end;
  Writeln('live after freeing: ', Live);
end.
