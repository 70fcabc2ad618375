unit Mend_UX;
{ A unit whose initialization part leaves early with exit (used by
  mend_units.pas): the exit ends the initialization part only. }

interface

var
  Log: String;
  Steps: Integer;

procedure Note(const s: String);
function Twice(k: Integer): Integer;

implementation

procedure Note(const s: String);
begin
  Log := Log + s;
  if Length(Log) > 200 then
    exit;
  Steps := Steps + 1;
end;

function Twice(k: Integer): Integer;
begin
  if k < 0 then
  begin
    Twice := 0;
    exit;
  end;
  Twice := k * 2;
end;

var
  k: Integer;

begin
  Log := '';
  Steps := 0;
  Note('ux:');
  for k := 1 to 10 do
  begin
    Note('.');
    if k = 3 then
    begin
      Note('exit');
      exit;
    end;
  end;
  Note('never');
  Steps := -1000;
end.
