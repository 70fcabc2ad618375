unit Mend_UPV;
{ A unit with procedural types and variables (used by mend_procscope.pas):
  an interface variable the program sets and calls, and a private one the
  unit's own routines set and call. }

interface

type
  IntOp = function(a, b: Integer): Integer;
  Action = procedure(k: Integer);

var
  Op: IntOp;
  Hook: Action;

function Apply(a, b: Integer): Integer;
procedure SetPrivate(which: Integer);
function CallPrivate(k: Integer): Integer;
function AddOp(a, b: Integer): Integer;

implementation

type
  Unary = function(k: Integer): Integer;

var
  Priv: Unary;

function AddOp(a, b: Integer): Integer;
begin
  AddOp := a + b;
end;

function Neg(k: Integer): Integer;
begin
  Neg := -k;
end;

function Square(k: Integer): Integer;
begin
  Square := k * k;
end;

function Apply(a, b: Integer): Integer;
begin
  Apply := Op(a, b) * 10 + Op(b, a);
end;

procedure SetPrivate(which: Integer);
begin
  if which = 1 then Priv := Neg else Priv := Square;
end;

function CallPrivate(k: Integer): Integer;
begin
  CallPrivate := Priv(k) + Priv(k + 1);
end;

begin
  Op := AddOp;
  Priv := Neg;
end.
