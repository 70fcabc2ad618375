{ A unit with an initialization part, public and private routines and
  variables. }
unit UA;

interface

var
  Count: Integer;

procedure Bump(N: Integer);
function Twice(X: Integer): Integer;

implementation

var
  Hidden: Integer;

procedure Reset;
begin
  Hidden := 0
end;

procedure Bump(N: Integer);
begin
  Count := Count + N
end;

function Twice(X: Integer): Integer;
begin
  if X > 0 then
    Twice := X + X
  else
    Twice := 0
end;

begin
  Reset;
  Count := 1
end.
