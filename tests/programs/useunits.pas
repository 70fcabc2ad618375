program UseUnits;
{ A program using two units (tally.pas and geom.pas beside it): their
  types, constants, variables, routines and objects, names qualified by
  the unit name, and the order of the units' initialisation. }
uses Tally, Geom;

var
  a, b: Point;
  shapes: array[1..2] of PShape;
  i: Integer;

begin
  writeln('main starts, count = ', Count);
  a := MakePoint(1, 2);
  b := Geom.MakePoint(4, -2);
  writeln('distance ', Manhattan(a, b));
  MovePoint(a, 10, 10);
  writeln('moved to ', a.x, ',', a.y);
  Bump(50);
  Bump(60);
  writeln(Report);
  writeln('count ', Tally.Count, ' total ', Total, ' limit ', Limit);
  shapes[1] := New(PShape, Init(0, 0));
  shapes[2] := New(PSquare, Init(1, 1, 7));
  for i := 1 to 2 do
    writeln(shapes[i]^.Name, ' at ', shapes[i]^.origin.x, ' area ', shapes[i]^.Area);
  Count := 0;
  Bump(1);
  writeln(Report);
end.
