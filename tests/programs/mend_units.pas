program MendUnits;
{ Units with and without initialization parts: the program calls each
  unit's initialization only where the unit has one (mend_un.pas has
  none, mend_uy.pas an empty one), and an exit inside the initialization
  of mend_ux.pas ends that initialization only: the next unit and the
  main program still run. The main program also leaves with exit. }
uses Mend_UN, Mend_UX, Mend_UY;

var
  i: Integer;

begin
  writeln('log: ', Log);
  writeln('seen: ', Seen);
  writeln('steps: ', Steps);
  writeln('hits: ', Hits, ' ', AddBase(2), ' ', AddBase(Twice(5)), ' ', Hits);
  writeln('twice: ', Twice(-4), ' ', Twice(21));
  Note('main');
  writeln('log: ', Log, ' ', Steps);
  for i := 1 to 5 do
  begin
    if i = 3 then
    begin
      writeln('main leaves at ', i);
      exit;
    end;
    writeln('main ', i);
  end;
  writeln('never');
end.
