program RegCalls2;
{ Loops that call routines, with values the loop keeps using on both sides
  of each call: routines that take their parameters in registers, methods
  (static and virtual) that change the fields of Self, nested routines that
  change the locals of their parent, VAR parameters naming the loop's own
  variables, functions that change globals the loop reads (its limit too),
  procedural variables, Write in the loop, recursion with locals, and loops
  left by Exit and Break right after a call. A value the optimizer keeps in
  a register across a call that changes it, or a register a call takes
  that was not set, shows in the printed values. }
type
  PCounter = ^TCounter;
  TCounter = object
    N, Step: Integer;
    constructor Init(AStep: Integer);
    procedure Bump;
    function Get: Integer; virtual;
  end;
  PDouble = ^TDouble;
  TDouble = object(TCounter)
    function Get: Integer; virtual;
  end;
  TFunc = function(X: Integer): Integer;

var
  G, Limit, Calls: Integer;
  Arr: array[0..15] of Integer;
  F: TFunc;

constructor TCounter.Init(AStep: Integer);
begin
  N := 0;
  Step := AStep;
end;

procedure TCounter.Bump;
begin
  N := N + Step;
  Inc(Calls);
end;

function TCounter.Get: Integer;
begin
  Get := N;
end;

function TDouble.Get: Integer;
begin
  Get := N * 2 + Step;
end;

function Add3(A, B, C: Integer): Integer; register;
begin
  Add3 := A * 100 + B * 10 + C;
end;

function Sub2(A, B: Integer): Integer; register;
begin
  Sub2 := A - B;
end;

procedure Twice(var X: Integer);
begin
  X := X * 2;
end;

function NextG: Integer;
begin
  G := G + 3;
  Inc(Calls);
  NextG := G;
end;

function Shrink: Integer;
begin
  Dec(Limit);
  Shrink := Limit;
end;

function Square(X: Integer): Integer;
begin
  Square := X * X;
end;

function Cube(X: Integer): Integer;
begin
  Cube := X * X * X;
end;

procedure RegisterRoutines;
var
  I, J, S, T: Integer;
begin
  S := 0;
  T := 7;
  for I := 1 to 6 do
    for J := 0 to 3 do
    begin
      S := S + Add3(I, J, T);
      T := Sub2(T, J) + I;
      S := S xor Sub2(S, I * J);
    end;
  WriteLn('register routines: ', S, ' ', T);
end;

procedure Methods;
var
  A: TCounter;
  B: TDouble;
  P: PCounter;
  I, S: Integer;
begin
  A.Init(3);
  B.Init(5);
  S := 0;
  for I := 1 to 10 do
  begin
    A.Bump;
    S := S + A.N + A.Get;
    B.Bump;
    P := @B;
    S := S + P^.Get - B.N;
    if I mod 3 = 0 then
      P := @A;
    S := S + P^.Get;
  end;
  WriteLn('methods: ', S, ' ', A.N, ' ', B.N, ' ', Calls);
end;

procedure NestedLocals;
var
  I, K, S: Integer;

  procedure Change;
  begin
    K := K + I;
    S := S - 1;
  end;

begin
  K := 1;
  S := 100;
  for I := 1 to 8 do
  begin
    K := K * 2 mod 1000;
    Change;
    S := S + K;
    Change;
  end;
  WriteLn('nested: ', K, ' ', S);
end;

procedure VarParameters;
var
  I, X, Y: Integer;
begin
  X := 1;
  Y := 0;
  for I := 1 to 9 do
  begin
    Y := Y + X;
    Twice(X);
    Y := Y + X;
    if X > 1000 then X := X - 999;
    Twice(Y);
    Y := Y mod 10007;
  end;
  WriteLn('var parameters: ', X, ' ', Y);
end;

procedure GlobalsChanged;
var
  I, S: Integer;
begin
  G := 0;
  S := 0;
  Limit := 20;
  I := 0;
  while I < Limit do
  begin
    Inc(I);
    S := S + G;
    S := S + NextG + G;
    if I mod 4 = 0 then
      S := S + Shrink;
  end;
  WriteLn('globals: ', I, ' ', S, ' ', G, ' ', Limit);
end;

procedure ElementsAroundCalls;
var
  I, S: Integer;
begin
  for I := 0 to 15 do Arr[I] := I * 3;
  S := 0;
  for I := 1 to 14 do
  begin
    S := S + Arr[I] + Arr[I - 1];
    Twice(Arr[I + 1]);
    S := S + Arr[I] + Arr[I + 1];
  end;
  WriteLn('elements: ', S, ' ', Arr[15]);
end;

procedure ProceduralValues;
var
  I, S: Integer;
begin
  S := 0;
  for I := 1 to 6 do
  begin
    if Odd(I) then F := Square else F := Cube;
    S := S + F(I) + I;
  end;
  WriteLn('procedural: ', S);
end;

procedure WriteInLoop;
var
  I, S: Integer;
begin
  S := 1;
  for I := 1 to 5 do
  begin
    S := S * 3;
    Write(S, ' ');
    S := S - I;
  end;
  WriteLn(S);
end;

function FindFirst(Start: Integer): Integer;
var
  I, S: Integer;
begin
  S := Start;
  FindFirst := -1;
  for I := 1 to 100 do
  begin
    S := S + NextG;
    if S mod 7 = 0 then
    begin
      FindFirst := I * 1000 + S;
      Exit;
    end;
    if S > 5000 then Break;
  end;
  FindFirst := S;
end;

function Walk(N, Acc: Integer): Integer;
var
  L, R: Integer;
begin
  if N <= 1 then
    Walk := Acc + N
  else
  begin
    L := N * 3;
    R := Walk(N - 1, Acc + 1);
    L := L + Walk(N - 2, R mod 97);
    Walk := L + R;
  end;
end;

begin
  Calls := 0;
  RegisterRoutines;
  Methods;
  NestedLocals;
  VarParameters;
  GlobalsChanged;
  ElementsAroundCalls;
  ProceduralValues;
  WriteInLoop;
  G := 0;
  WriteLn('exit: ', FindFirst(1), ' ', FindFirst(2), ' ', G);
  G := 1000;
  WriteLn('break: ', FindFirst(3), ' ', G);
  WriteLn('recursion: ', Walk(12, 0));
end.
