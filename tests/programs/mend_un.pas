unit Mend_UN;
{ A unit without an initialization part (used by mend_units.pas). }

interface

const
  Base = 40;

var
  Hits: Integer;

function AddBase(k: Integer): Integer;

implementation

function AddBase(k: Integer): Integer;
begin
  Hits := Hits + 1;
  AddBase := k + Base;
end;

end.
