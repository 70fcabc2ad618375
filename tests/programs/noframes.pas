program NoFrames;
{ Routines that keep nothing below their frame and reach their parameters
  while they push arguments and saved values for calls: records and reals
  passed by value, calls inside loops and conditions, a result kept on the
  stack across a call, sibling nested routines, methods and virtual
  methods, recursion, and a nested routine whose parent has no locals. }
type
  TPair = record
    A, B: Integer;
  end;
  TBig = record
    V: array[1..6] of Integer;
  end;
  PAnimal = ^TAnimal;
  TAnimal = object
    Legs: Integer;
    constructor Init(L: Integer);
    function Sound(Times: Integer): Integer; virtual;
    function Total(Times, Extra: Integer): Integer;
  end;
  PBird = ^TBird;
  TBird = object(TAnimal)
    function Sound(Times: Integer): Integer; virtual;
  end;

var
  Calls: Integer;

function PairSum(P: TPair): Integer;
begin
  Inc(Calls);
  PairSum := P.A + P.B;
end;

function BigSum(B: TBig; K: Integer): Integer;
begin
  BigSum := B.V[1] + B.V[6] * K;
end;

function Scale(X: Real; K: Integer): Real;
begin
  Scale := X * K;
end;

function Add3(A, B, C: Integer): Integer;
begin
  Add3 := A + B * 2 + C * 3;
end;

{ Parameters read between the pushes of a call's arguments and after it. }
function Combine(X, Y: Integer; P: TPair): Integer;
begin
  Combine := Add3(X, PairSum(P), Y) + Add3(Y, X, PairSum(P)) * X;
end;

function WithBig(N: Integer; B: TBig): Integer;
begin
  WithBig := BigSum(B, N) + BigSum(B, N + 1);
end;

function RealPart(N: Integer; X: Real): Integer;
begin
  RealPart := Trunc(Scale(X, N) + Scale(X, 2));
end;

function Loops(N, M: Integer): Integer;
var
  I, S: Integer;
begin
  S := 0;
  for I := 1 to N do
    if I mod 3 = 0 then S := S + Add3(I, M, N) else S := S - M;
  Loops := S;
end;

function Ack(M, N: Integer): Integer;
begin
  if M = 0 then
    Ack := N + 1
  else if N = 0 then
    Ack := Ack(M - 1, 1)
  else
    Ack := Ack(M - 1, Ack(M, N - 1));
end;

procedure Hanoi(N, From, Dest, Via: Integer; var Moves: Integer);
begin
  if N > 0 then
  begin
    Hanoi(N - 1, From, Via, Dest, Moves);
    Moves := Moves + From * 10 + Dest;
    Hanoi(N - 1, Via, Dest, From, Moves);
  end;
end;

procedure Parent(N: Integer; var Out: Integer);

  function Leaf(K: Integer): Integer;
  begin
    Leaf := K * N;
  end;

  function Sibling(K: Integer): Integer;
  begin
    Sibling := Leaf(K) + Leaf(K + 1) + N;
  end;

  procedure Deeper(K: Integer);
    function Inner(J: Integer): Integer;
    begin
      Inner := Sibling(J) + K;
    end;
  begin
    Out := Out + Inner(K) + Inner(K * 2);
  end;

begin
  Deeper(N);
  Out := Out + Sibling(3);
end;

constructor TAnimal.Init(L: Integer);
begin
  Legs := L;
end;

function TAnimal.Sound(Times: Integer): Integer;
begin
  Sound := Times * Legs;
end;

function TAnimal.Total(Times, Extra: Integer): Integer;
begin
  Total := Sound(Times) + Sound(Times + Extra) + Extra;
end;

function TBird.Sound(Times: Integer): Integer;
begin
  Sound := Times + Legs * 100;
end;

function Noise(A: PAnimal; T: Integer): Integer;
begin
  Noise := A^.Total(T, T + 1) - A^.Sound(T);
end;

var
  P: TPair;
  B: TBig;
  I, Moves, Out: Integer;
  Dog: PAnimal;
  Bird: PBird;
begin
  P.A := 3;
  P.B := 4;
  for I := 1 to 6 do B.V[I] := I * 11;
  Calls := 0;
  WriteLn(Combine(5, 6, P), ' ', Calls);
  WriteLn(WithBig(2, B), ' ', RealPart(3, 1.75));
  WriteLn(Loops(10, 4), ' ', Loops(0, 4));
  WriteLn(Ack(2, 3), ' ', Ack(3, 3));
  Moves := 0;
  Hanoi(6, 1, 3, 2, Moves);
  WriteLn(Moves);
  Out := 0;
  Parent(4, Out);
  WriteLn(Out);
  Dog := New(PAnimal, Init(4));
  Bird := New(PBird, Init(2));
  WriteLn(Noise(Dog, 3), ' ', Noise(Bird, 3));
  Dispose(Dog);
  Dispose(Bird);
end.
