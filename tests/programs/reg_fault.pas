program RegFault;
{ A division by zero inside a loop ends the program: the exit procedure
  must see the loop's globals as the program left them, at every level. }
{$F+}
var
  SavedExit: Pointer;
  G, K, D, Steps: Integer;
  Total: LongInt;

procedure Report;
begin
  ExitProc := SavedExit;
  WriteLn('g = ', G, ', k = ', K, ', d = ', D, ', steps = ', Steps, ', total = ', Total);
end;

procedure Warmup;
var
  I, L: Integer;
begin
  L := 0;
  for I := 1 to 100 do
    L := L + I div (I mod 7 + 1);
  Total := L;
end;

begin
  SavedExit := ExitProc;
  ExitProc := @Report;
  Warmup;
  G := 0;
  D := 5;
  Steps := 0;
  for K := 1 to 10 do
  begin
    Inc(Steps);
    G := G + 100 div D;
    Total := Total + G mod D;
    D := D - 1;
  end;
  WriteLn('not reached');
end.
