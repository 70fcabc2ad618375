unit cbunit;
{ Boolean and enumerated constants of a unit's interface, for tp_constbool. }
interface
type
  TSize = (Small, Medium, Large);
const
  UnitReady = 3 > 2;
  UnitWide = not UnitReady;
  UnitPick = Succ(Small);
implementation
end.
