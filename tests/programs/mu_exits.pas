program Mu_Exits;
{ Exit procedures of units and of the program run in the reverse order of
  their installation, see the exit code of a run-time error in a unit
  routine and ErrorAddr set; the first unit's procedure clears ErrorAddr,
  which keeps the run-time error message from being written. The units
  use each other through their implementation parts. }
uses Mu_XB, Mu_XA, Mu_XLog;
var
  Saved: Pointer;
  Zero: Integer;
procedure MainExit; far;
begin
  ExitProc := Saved;
  WriteLn('main exit ', ExitCode);
end;
begin
  Saved := ExitProc;
  ExitProc := @MainExit;
  Note('main');
  WriteLn(Twice(10, 3), ' ', Ratio(7, 7));
  Zero := 0;
  WriteLn(Twice(1, Zero));
  WriteLn('not reached');
end.
