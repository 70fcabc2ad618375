program RealOvfLoop;
{$F+}
{ A Double that overflows inside a loop whose reals stay on the FPU stack:
  the store of the value beyond the Double range stops the program with
  run-time error 205 at that statement; the exit procedure prints what the
  loop had stored before (reals and integers, which the loop may keep in
  registers), the value that comes back into range in the statement after
  the overflowing one never being reached. }
var
  SavedExit: Pointer;
  I, Count, Last: Integer;
  X, Y, Sum, Back, Steps: Double;

procedure Report;
begin
  ExitProc := SavedExit;
  WriteLn('exit: ', Steps:0:1, ' ', Count, ' ', Last, ' ', X, ' ', Sum, ' ', Back, ' ', ExitCode);
end;

begin
  SavedExit := ExitProc;
  ExitProc := @Report;
  X := 1;
  Y := 1E250;
  Sum := 0;
  Back := 0;
  Steps := 0;
  Count := 0;
  Last := 0;
  for I := 1 to 20 do
  begin
    Steps := Steps + 1;
    Count := Count + 3;
    Sum := Sum + X;
    X := X * Y;
    Back := X / Y;
    Last := I;
  end;
  WriteLn('not reached ', X);
end.
