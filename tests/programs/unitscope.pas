program UnitScope;
{ A program sees the units it names, not the units they use: uq_top uses
  uq_low in its implementation part and uq_mid in its interface, and all
  three declare Level; the program names only uq_top and gets its Level,
  compiled or loaded alike. }
uses uq_top;

begin
  writeln(Level, ' ', Levels);
end.
