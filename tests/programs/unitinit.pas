program UnitInit;
{ Initialization order of units: every unit is initialised once, after the
  units it uses in its interface and its implementation part, in the same
  order whether the units were compiled in this run or loaded from their
  unit files. ui_top uses ui_hidden only in its implementation part;
  ui_left and ui_right use each other in their implementation parts (the
  unit completed first is initialised first); ui_top's typed constants and
  variables are set by the initialization parts. }
uses ui_top, ui_left, ui_log;

begin
  Note('main');
  writeln(Trail);
  writeln('top sees ', TopSaw, ', count ', Count);
  writeln('left ', LeftValue, ', right via left ', RightViaLeft);
end.
