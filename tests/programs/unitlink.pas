program UnitLink;
{ The link takes every unit the program needs, also those it never names:
  ul_a is used by ul_b (interface) and ul_c (implementation) only, and
  ul_deep only by ul_a's implementation, three levels down. }
uses ul_c, ul_b;

begin
  writeln(Triple(5), ' ', Halve(9));
  writeln(Described(7));
end.
