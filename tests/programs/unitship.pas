program UnitShip;
{ Units shipped without their sources: after the first builds, us_lib and
  us_core are left as unit file and object file only (unitship.ship); the
  program is compiled again against them and linked with their objects. }
uses us_lib;

var
  c: TCounter;

begin
  c.Init;
  c.Add(4);
  c.Add(-1);
  writeln(c.Show);
  writeln(Greeting);
end.
