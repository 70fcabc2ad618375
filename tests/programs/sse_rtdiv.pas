program SseRtdiv;
{ A Double loop that divides by zero (run-time error 200): the exit
  procedure prints the Doubles the loop wrote up to the failing statement. }
var
  SavedExit: Pointer;
  X, S, D, F: Double;
  I: Integer;

procedure Report;
begin
  ExitProc := SavedExit;
  WriteLn('exit: ', I, ' ', S:0:3, ' ', D:0:3, ' ', ExitCode);
end;

begin
  SavedExit := ExitProc;
  ExitProc := @Report;
  X := 1;
  S := 0;
  D := 0;
  F := 1E30;
  I := 0;
  while I < 1000 do
  begin
    Inc(I);
    S := S + I;
    if I > 10 then
    begin
      D := F;
      X := S / (D - F);
    end
    else
      D := D + 0.5;
    S := S + X / 1E300;
  end;
  WriteLn('not reached ', X);
end.
