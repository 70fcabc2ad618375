program UnitCycle;
{ Three units in a cycle that passes through an implementation part: the
  interface of UCy_A uses UCy_Mid, whose interface uses UCy_B, whose
  implementation uses UCy_A. The program names UCy_A first. Each unit is
  initialised after the units its interface uses. }
uses UCy_A, UCy_B;
begin
  WriteLn(AName, ' ', UseA(20), ' ', BCount);
end.
