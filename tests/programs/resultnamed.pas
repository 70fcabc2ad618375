program ResultNamed;
{ A function's result type is looked up outside its parameter list, so a
  parameter may carry the name of the result type (function F(T: Integer):
  T), in routines, methods, nested functions and procedural types. }
type
  T = Integer;
  S = string[10];
  Pair = record a, b: Integer end;
  TFunc = function(T: Integer): T;
  TBox = object
    v: Integer;
    function Get(T: Integer): T;
  end;

var
  fn: TFunc;
  box: TBox;
  pr: Pair;

function F(T: Integer): T;
begin
  F := T * 3;
end;

function Name(S: Integer): S;
begin
  if S > 0 then Name := 'positive' else Name := 'other';
end;

function Both(Pair, T: Integer): Pair;
var p: ResultNamed.Pair;
begin
  p.a := Pair;
  p.b := T;
  Both := p;
end;

function Half(T: Integer): T;
begin
  Half := T div 2;
end;

function TBox.Get(T: Integer): T;
begin
  Get := v + T;
end;

function Outer(x: Integer): Integer;
  function Inner(T: Integer): T;
  begin
    Inner := T + 1;
  end;
begin
  Outer := Inner(x) * 10;
end;

begin
  WriteLn(F(4), ' ', Name(5), ' ', Name(-1));
  pr := Both(7, 8);
  WriteLn(pr.a, ' ', pr.b, ' ', Both(1, 2).b);
  fn := Half;
  WriteLn(fn(9));
  box.v := 100;
  WriteLn(box.Get(5));
  WriteLn(Outer(4));
end.
