program UnitReuse;
{ A program using the unit Tally (tally.pas beside it). The test compiles
  it twice (unitreuse.reuse): the second compilation loads the unit file
  TALLY.KVR written by the first, so the unit's interface, its variables
  and its routines must survive being saved and loaded. }
uses Tally;

var
  i: Integer;

begin
  writeln('count starts at ', Count, ', limit ', Limit);
  for i := 1 to 5 do
    Bump(i * 10);
  writeln(Report);
  writeln('total ', Total, ' after ', Tally.Count, ' calls');
  Count := 100;
  Bump(1);
  writeln(Report);
end.
