program MendProcScope;
{ Procedural variables declared locally (in a routine's frame, also one
  reached from a nested routine), globally and in a unit (mend_upv.pas,
  both its interface variables and its private ones), called directly,
  inside expressions and with the results of other calls as arguments. }
uses Mend_UPV;

type
  Fn = function(k: Integer): Integer;

var
  g: Fn;
  total: Integer;

function Inc1(k: Integer): Integer;
begin
  Inc1 := k + 1;
end;

function Dbl(k: Integer): Integer;
begin
  Dbl := k * 2;
end;

function Sub(a, b: Integer): Integer;
begin
  Sub := a - b;
end;

function Mul(a, b: Integer): Integer;
begin
  Mul := a * b;
end;

procedure Collect(k: Integer);
begin
  total := total + k;
end;

procedure Local(n: Integer);
var
  f, h: Fn;
  o: IntOp;
  i, s: Integer;

  function ViaOuter(k: Integer): Integer;
  begin
    ViaOuter := f(k) + h(k);
  end;

begin
  f := Inc1;
  h := Dbl;
  o := Sub;
  s := 0;
  for i := 1 to n do
    s := s + f(i) * h(i) - o(i, f(i));
  writeln('local: ', s, ' ', f(h(n)), ' ', h(f(n)), ' ', o(f(n), h(n)));
  writeln('nested: ', ViaOuter(n), ' ', ViaOuter(ViaOuter(1)));
  f := Dbl;
  writeln('swapped: ', f(10), ' ', ViaOuter(10));
end;

begin
  g := Dbl;
  writeln('global: ', g(21), ' ', g(g(3)) + 1);
  Local(4);
  Local(1);
  writeln('unit op: ', Op(3, 4), ' ', Apply(3, 4));
  Op := Mul;
  writeln('unit op set here: ', Op(3, 4), ' ', Apply(3, 4), ' ', Op(g(2), Op(2, 3)));
  Op := AddOp;
  writeln('back: ', Apply(1, 2));
  writeln('private: ', CallPrivate(3));
  SetPrivate(2);
  writeln('private: ', CallPrivate(3));
  SetPrivate(1);
  writeln('private: ', CallPrivate(3));
  total := 0;
  Hook := Collect;
  Hook(5);
  Hook(g(10));
  writeln('hook: ', total);
end.
