program Integrate;
{$F+}
{ Numerical methods over functions passed as parameters: Simpson's rule,
  the trapezoid rule, bisection and Newton's method, a table of named
  functions, and a procedural variable that is reassigned and tested
  with Assigned. }

type
  TFunc = function(x: Real): Real;
  TMethod = function(f: TFunc; a, b: Real; n: Integer): Real;
  TEntry = record
    Name: string[10];
    F, D: TFunc;      { the function and its derivative }
    A, B: Real;
  end;

function Square(x: Real): Real; begin Square := x * x; end;
function Twice(x: Real): Real; begin Twice := 2 * x; end;
function Cube(x: Real): Real; begin Cube := x * x * x - 2 * x - 5; end;
function DCube(x: Real): Real; begin DCube := 3 * x * x - 2; end;
function Sine(x: Real): Real; begin Sine := Sin(x); end;
function Cosine(x: Real): Real; begin Cosine := Cos(x); end;
function Expo(x: Real): Real; begin Expo := Exp(x) - 3; end;
function DExpo(x: Real): Real; begin DExpo := Exp(x); end;
function Recip(x: Real): Real; begin Recip := 1 / x; end;

function Simpson(f: TFunc; a, b: Real; n: Integer): Real;
var
  h, s: Real;
  i: Integer;
begin
  if Odd(n) then Inc(n);
  h := (b - a) / n;
  s := f(a) + f(b);
  for i := 1 to n - 1 do
    if Odd(i) then s := s + 4 * f(a + i * h)
    else s := s + 2 * f(a + i * h);
  Simpson := s * h / 3;
end;

function Trapezoid(f: TFunc; a, b: Real; n: Integer): Real;
var
  h, s: Real;
  i: Integer;
begin
  h := (b - a) / n;
  s := (f(a) + f(b)) / 2;
  for i := 1 to n - 1 do s := s + f(a + i * h);
  Trapezoid := s * h;
end;

function Bisect(f: TFunc; a, b: Real; var steps: Integer): Real;
var
  m: Real;
begin
  steps := 0;
  while (b - a > 1e-9) and (steps < 200) do
  begin
    m := (a + b) / 2;
    if (f(a) < 0) = (f(m) < 0) then a := m else b := m;
    Inc(steps);
  end;
  Bisect := (a + b) / 2;
end;

function Newton(f, d: TFunc; x: Real; var steps: Integer): Real;
var
  dx: Real;
begin
  steps := 0;
  repeat
    dx := f(x) / d(x);
    x := x - dx;
    Inc(steps);
  until (Abs(dx) < 1e-12) or (steps >= 50);
  Newton := x;
end;

const
  NF = 5;

var
  Table: array[1..NF] of TEntry;
  Methods: array[1..2] of TMethod;
  MethodName: array[1..2] of string[9];

procedure SetEntry(k: Integer; const n: string; f, d: TFunc; a, b: Real);
begin
  Table[k].Name := n;
  Table[k].F := f;
  Table[k].D := d;
  Table[k].A := a;
  Table[k].B := b;
end;

var
  k, m, steps, n: Integer;
  r: Real;
  g: TFunc;

begin
  SetEntry(1, 'x^2', Square, Twice, 0, 3);
  SetEntry(2, 'x^3-2x-5', Cube, DCube, 2, 3);
  SetEntry(3, 'sin', Sine, Cosine, 0, Pi);
  SetEntry(4, 'e^x-3', Expo, DExpo, 0, 2);
  SetEntry(5, '1/x', Recip, nil, 1, 2);
  Methods[1] := Simpson;   MethodName[1] := 'Simpson';
  Methods[2] := Trapezoid; MethodName[2] := 'trapezoid';

  Writeln('integrals');
  for k := 1 to NF do
    with Table[k] do
    begin
      Write(Name:10, ' on [', A:4:2, ',', B:4:2, ']');
      for m := 1 to 2 do
      begin
        n := 10;
        while n <= 1000 do
        begin
          if n = 1000 then Write(MethodName[m]:11, Methods[m](F, A, B, n):12:6);
          n := n * 10;
        end;
      end;
      Writeln;
    end;

  Writeln('convergence of the trapezoid rule for 1/x on [1,2], ln 2 = ', Ln(2):10:8);
  n := 2;
  while n <= 256 do
  begin
    r := Trapezoid(Recip, 1, 2, n);
    Writeln(n:5, r:14:8, Abs(r - Ln(2)) * 1e6:12:3, ' e-6');
    n := n * 4;
  end;

  Writeln('roots');
  for k := 2 to NF do
    with Table[k] do
      if Assigned(D) then
      begin
        r := Bisect(F, A, B, steps);
        Write(Name:10, ': bisection ', r:12:8, ' in ', steps:2, ' steps');
        r := Newton(F, D, B, steps);
        Writeln(', Newton ', r:12:8, ' in ', steps, ' steps');
      end
      else
        Writeln(Name:10, ': no derivative');
  g := nil;
  Writeln('g assigned: ', Assigned(g));
  g := Cube;
  Writeln('g assigned: ', Assigned(g), ', g(2) = ', g(2):0:2);
  g := Table[3].F;
  Writeln('g(pi/2) = ', g(Pi / 2):0:4);
end.
