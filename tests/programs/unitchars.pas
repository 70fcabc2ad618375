program UnitChars;
{ A unit exporting arrays of characters, typed constants of them, an
  enumeration subrange and routines whose bodies repeat only their names;
  the second compilation loads its unit file. }
uses CharUnit;
var e: Entry; c: Color; w: Warm;
begin
  writeln(HexOf(171), ' ', HexOf(7), ' ', Hex[15]);
  e := First;
  writeln(e.T, ' ', ord(e.W));
  w := e.W;
  c := Hotter(pred(w));
  writeln(ord(c));
  w := Pink;
  c := w;
  e.W := c;
  e.T := 'wxyz';
  writeln(e.T = 'wxyz', ' ', ord(e.W), ' ', e.T <> First.T);
end.
