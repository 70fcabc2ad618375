unit Tally;
{ A unit with interface variables, a typed constant, routines and an
  initialisation part; used by geom.pas and useunits.pas. }

interface

const
  Limit = 100;

var
  Count: Integer;

procedure Bump(n: Integer);
function Total: Integer;
function Report: String;

implementation

var
  Sum: Integer;  { private to the unit }

procedure Bump(n: Integer);
begin
  Count := Count + 1;
  Sum := Sum + n;
  if Sum > Limit then
    Sum := Limit;
end;

function Total: Integer;
begin
  Total := Sum;
end;

function Report: String;
var
  a, b: String;
begin
  Str(Count, a);
  Str(Sum, b);
  Report := a + ' calls, total ' + b;
end;

begin
  Count := 0;
  Sum := 0;
  writeln('Tally initialised');
end.
