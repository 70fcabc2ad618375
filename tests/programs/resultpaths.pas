program ResultPaths;
{ Function results of every type set on one path or several, with Exit,
  with the result set early and more statements after it, by a nested
  routine, in a loop and in CASE and WITH statements; leaf routines whose
  parameters are read while values are pushed, in loops, through VAR and
  open array parameters; methods without frames of their own. }
type
  TColor = (Red, Green, Blue);
  PInt = ^Integer;
  TFunc = function(X: Integer): Integer;
  TPoint = record
    X, Y: Integer;
  end;
  TStr = string[20];
  PShape = ^TShape;
  TShape = object
    Side: Integer;
    constructor Init(S: Integer);
    function Area: Integer; virtual;
    function Twice: Integer; virtual;
    function Scaled(K: Integer): Integer;
  end;
  PBox = ^TBox;
  TBox = object(TShape)
    function Area: Integer; virtual;
  end;

var
  Cell: Integer;
  Counter: Integer;
  Numbers: array[1..5] of Integer;

function Sign(X: Integer): ShortInt;
begin
  if X < 0 then
    Sign := -1
  else if X = 0 then
    Sign := 0
  else
    Sign := 1;
end;

function Low8(X: Integer): Byte;
begin
  Low8 := X and 255;
end;

function Half(X: Integer): SmallInt;
begin
  Half := -(X div 2);
end;

function AsWord(X: Integer): Word;
begin
  if X > 65535 then
  begin
    AsWord := 65535;
    Exit;
  end;
  AsWord := X;
end;

function Letter(N: Integer): Char;
begin
  case N of
    0: Letter := 'z';
    1..26: Letter := Chr(Ord('a') + N - 1);
  else
    Letter := '?';
  end;
end;

function IsEven(N: Integer): Boolean;
begin
  IsEven := not Odd(N);
end;

function ColorOf(N: Integer): TColor;
begin
  ColorOf := Red;
  if N mod 3 = 1 then ColorOf := Green;
  if N mod 3 = 2 then ColorOf := Blue;
end;

function CellAddress(Nil_: Boolean): PInt;
begin
  if Nil_ then
  begin
    CellAddress := nil;
    Exit;
  end
  else
    CellAddress := @Cell;
end;

function Square(X: Integer): Integer;
begin
  Square := X * X;
end;

function Cube(X: Integer): Integer;
begin
  Cube := X * X * X;
end;

function Pick(Which: Integer): TFunc;
begin
  if Which = 2 then Pick := Square else Pick := Cube;
end;

function Ratio(A, B: Integer): Real;
begin
  if B = 0 then
  begin
    Ratio := 0;
    Exit;
  end;
  Ratio := A / B;
end;

function Third(X: Double): Double;
begin
  Third := X / 3;
end;

function Name(N: Integer): TStr;
begin
  if N = 1 then Name := 'one' else Name := 'many';
end;

function Point(A, B: Integer): TPoint;
begin
  Point.X := A;
  Point.Y := B;
end;

{ The result set first, statements after it. }
function Sum(N: Integer): Integer;
var
  I, S: Integer;
begin
  S := 0;
  Sum := -1;
  for I := 1 to N do
    S := S + I;
  if N > 0 then Sum := S;
  Counter := Counter + 1;
end;

{ Exit before the result is set on one path, after it on another. }
function Find(V: Integer): Integer;
var
  I: Integer;
begin
  Find := 0;
  for I := 1 to 5 do
    if Numbers[I] = V then
    begin
      Find := I;
      Exit;
    end;
  if V < 0 then Exit;
  Find := -V;
end;

{ The result set by a nested routine, and by the function after it. }
function Outer(N: Integer): Integer;
  procedure SetIt(V: Integer);
  begin
    Outer := V * 10;
  end;
begin
  SetIt(N);
  if N > 2 then Outer := N;
end;

function OuterOnly(N: Integer): Integer;
  procedure SetIt(V: Integer);
  begin
    OuterOnly := V * 100;
  end;
begin
  SetIt(N + 1);
end;

{ The result set inside WITH, as the last statement of a loop and by
  GOTO to the end. }
function Dist(P: TPoint): Integer;
begin
  with P do
    Dist := Abs(X) + Abs(Y);
end;

function LastOver(Limit: Integer): Integer;
var
  I: Integer;
begin
  LastOver := 0;
  for I := 1 to 5 do
    if Numbers[I] > Limit then LastOver := Numbers[I];
end;

function Jumped(N: Integer): Integer;
label
  Done;
begin
  Jumped := 1;
  if N = 0 then goto Done;
  Jumped := N * 2;
Done:
end;

function Fib(N: Integer): Integer;
begin
  if N < 2 then
    Fib := N
  else
    Fib := Fib(N - 1) + Fib(N - 2);
end;

{ Two calls' results combined as the last statement. }
function Combined(N, Op: Integer): Integer;
begin
  case Op of
    0: Combined := Fib(N) * Fib(N + 1);
    1: Combined := Fib(N) xor Fib(N + 2);
    2: Combined := Fib(N) and Fib(N + 3);
    3: Combined := Fib(N) or Fib(N + 1);
  else
    Combined := Fib(N) - Fib(N + 1);
  end;
end;

{ Leaf routines: parameters read while values are pushed (the division
  needs eax and edx), in a loop, through VAR and open array parameters. }
function Mix(A, B, C: Integer): Integer;
begin
  Mix := A * B + (A + C) mod (B + 1) + C mod 7 * (A div (C + 1));
end;

function Count(A, B: Integer): Integer;
var
  N: Integer;
begin
  N := 0;
  while A < B do
  begin
    Inc(A, 3);
    Inc(N);
  end;
  Count := N;
end;

procedure Swap(var A, B: Integer);
var
  T: Integer;
begin
  T := A;
  A := B;
  B := T;
end;

procedure Bump(var A: Integer; By: Integer);
begin
  A := A + By;
end;

function Total(const A: array of Integer): Integer;
var
  I, S: Integer;
begin
  S := 0;
  for I := 0 to High(A) do
    S := S + A[I];
  Total := S;
end;

function Largest(A: array of Integer): Integer;
var
  I: Integer;
begin
  for I := 1 to High(A) do
    if A[I] > A[0] then A[0] := A[I];
  Largest := A[0];
end;

function Len(const S: string): Integer;
begin
  Len := Length(S);
end;

constructor TShape.Init(S: Integer);
begin
  Side := S;
end;

function TShape.Area: Integer;
begin
  Area := Side * Side;
end;

function TShape.Twice: Integer;
begin
  Twice := Area * 2;
end;

function TShape.Scaled(K: Integer): Integer;
begin
  if K = 0 then
  begin
    Scaled := 0;
    Exit;
  end;
  Scaled := Area * K;
end;

function TBox.Area: Integer;
begin
  Area := Side * Side * Side;
end;

var
  I, A, B: Integer;
  P: PInt;
  F: TFunc;
  Pt: TPoint;
  Shape: PShape;
  Box: TBox;
begin
  for I := 1 to 5 do Numbers[I] := I * I;
  WriteLn(Sign(-5), ' ', Sign(0), ' ', Sign(9));
  WriteLn(Low8(300), ' ', Low8(-1), ' ', Half(7), ' ', Half(-9));
  WriteLn(AsWord(70000), ' ', AsWord(1234));
  WriteLn(Letter(0), Letter(1), Letter(26), Letter(27));
  WriteLn(IsEven(4), ' ', IsEven(7));
  WriteLn(Ord(ColorOf(3)), Ord(ColorOf(4)), Ord(ColorOf(5)));
  Cell := 42;
  P := CellAddress(False);
  WriteLn(P^, ' ', CellAddress(True) = nil);
  F := Pick(2);
  Write(F(5), ' ');
  F := Pick(3);
  WriteLn(F(5));
  WriteLn(Ratio(1, 4):0:3, ' ', Ratio(1, 0):0:3, ' ', Third(1.5):0:3);
  WriteLn(Name(1), ' ', Name(2));
  Pt := Point(3, -4);
  WriteLn(Pt.X, ' ', Pt.Y, ' ', Dist(Pt));
  Counter := 0;
  WriteLn(Sum(0), ' ', Sum(10), ' ', Counter);
  WriteLn(Find(9), ' ', Find(10), ' ', Find(-3));
  WriteLn(Outer(1), ' ', Outer(5), ' ', OuterOnly(2));
  WriteLn(LastOver(3), ' ', LastOver(30), ' ', Jumped(0), ' ', Jumped(8));
  WriteLn(Fib(20));
  WriteLn(Combined(7, 0), ' ', Combined(7, 1), ' ', Combined(7, 2), ' ', Combined(7, 3), ' ', Combined(7, 4));
  WriteLn(Mix(7, 3, 11), ' ', Mix(-20, 6, 4), ' ', Count(1, 20), ' ', Count(5, 1));
  A := 1;
  B := 2;
  Swap(A, B);
  Bump(A, 10);
  WriteLn(A, ' ', B);
  WriteLn(Total(Numbers), ' ', Total([1, 2, 3]), ' ', Largest(Numbers), ' ', Numbers[1]);
  WriteLn(Len('hello'), ' ', Len(''));
  Shape := New(PShape, Init(3));
  WriteLn(Shape^.Area, ' ', Shape^.Twice, ' ', Shape^.Scaled(0), ' ', Shape^.Scaled(5));
  Dispose(Shape);
  Box.Init(2);
  WriteLn(Box.Area, ' ', Box.Twice, ' ', Box.Scaled(3));
end.
