program RealStmtCall;
{ Real functions called as statements, for their effect only: each result
  must leave the FPU stack, or the stack overflows after eight calls. }
type
  TFunc = function(V: Double): Double;
  PCounter = ^TCounter;
  TCounter = object
    Count: Integer;
    constructor Init;
    function Bump(V: Double): Double;
    function Twice(V: Double): Extended; virtual;
  end;
var
  A, X: Double;
  S: Single;
  I, Calls: Integer;
  F: TFunc;
  C: TCounter;
  P: PCounter;

function Half(V: Double): Double;
begin
  Inc(Calls);
  Half := V / 2;
end;

function Third(V: Double): Single;
begin
  Inc(Calls);
  Third := V / 3;
end;

function Big(V: Double): Extended;
begin
  Inc(Calls);
  Big := V * 1000;
end;

function TCounter.Bump(V: Double): Double;
begin
  Inc(Count);
  Bump := V + Count;
end;

function TCounter.Twice(V: Double): Extended;
begin
  Inc(Count);
  Twice := V * 2;
end;

constructor TCounter.Init;
begin
  Count := 0;
end;

procedure Nested;
var
  Local: Double;
  function Inner(V: Double): Double;
  begin
    Inc(Calls);
    Inner := V + Local;
  end;
begin
  Local := 0.25;
  for I := 1 to 20 do Inner(Local);
  Local := Local + Inner(1);
  WriteLn('nested: ', Local:0:3);
end;


begin
  Calls := 0;
  A := 1.5;
  for I := 1 to 30 do Half(A);
  X := A + 1;
  WriteLn('after Half: ', X:0:3);
  for I := 1 to 30 do
  begin
    Third(A);
    Big(A);
  end;
  S := Third(A) + 1;
  WriteLn('after Third and Big: ', S:0:4);
  F := Half;
  for I := 1 to 12 do F(A);
  WriteLn('through a variable: ', F(A):0:3);
  C.Init;
  for I := 1 to 12 do
  begin
    C.Bump(A);
    C.Twice(A);
  end;
  New(P, Init);
  P^.Count := 100;
  for I := 1 to 12 do P^.Bump(A);
  WriteLn('methods: ', C.Count, ' ', P^.Count, ' ', C.Bump(A) + P^.Twice(A):0:3);
  Dispose(P);
  Nested;
  if A > 1 then Half(A) else Big(A);
  repeat Half(A) until Calls > 120;
  case Calls mod 2 of
    0: Half(A);
  else
    Big(A);
  end;
  X := A * A;
  WriteLn('calls: ', Calls, ' x: ', X:0:4);
end.
