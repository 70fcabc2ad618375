program unitswitch;
{ the switches set by a unit do not change the program that uses it: the
  unit evaluates and/or completely, the program after the uses clause
  short-circuits }
uses sbunit;
var
  p: ^Integer;
  b: Boolean;
begin
  Calls := 0;
  b := BothProbed(False, True);
  Writeln(b, ' ', Calls);
  Calls := 0;
  b := Probe(False) and Probe(True);
  Writeln(b, ' ', Calls);
  p := nil;
  b := (p <> nil) and (p^ = 0);
  Writeln(b);
  {$IFOPT B+} Writeln('B+'); {$ELSE} Writeln('B-'); {$ENDIF}
  {$IFOPT T+} Writeln('T+'); {$ELSE} Writeln('T-'); {$ENDIF}
end.
