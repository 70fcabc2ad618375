program MendProcVarCopy;
{ Assigning one procedural variable to another copies the routine it
  holds (it does not call it): global and local variables, then calls
  through the copy; comparing the result of a call through the copy. }
type
  Fn = function(k: Integer): Integer;
  Pr = procedure;
var
  f, h: Fn;
  p, q: Pr;
  n: Integer;

function Dbl(k: Integer): Integer;
begin
  Dbl := k * 2;
end;

function Neg(k: Integer): Integer;
begin
  Neg := -k;
end;

procedure Hello;
begin
  writeln('hello');
  n := n + 1;
end;

procedure Local;
var
  a, b: Fn;
begin
  a := Neg;
  b := a;
  writeln('local copy: ', b(5));
end;

begin
  h := Dbl;
  f := h;
  writeln('copy: ', f(10));
  h := Neg;
  writeln('after changing h: ', f(10), ' ', h(10));
  n := 0;
  p := Hello;
  q := p;
  writeln('calls so far: ', n);
  q;
  writeln('calls so far: ', n);
  Local;
end.
