program RegRtErr;
{$F+}
{ A run-time error (a range check, $R+) inside loops three deep, in a
  routine called from a loop of the main program: the exit procedure
  prints the globals that the loops changed up to the failing statement,
  so a global kept in a register and not written back before the error
  routine runs shows in its output. }
{$R+}
var
  SavedExit: Pointer;
  gi, gj, gsum, gcount: Integer;
  gb: Byte;
  gw: Word;
  gd: Double;
  gp: Pointer;
  arr: array[1..12] of Integer;
  round: Integer;

procedure Report;
begin
  ExitProc := SavedExit;
  writeln('exit: ', round, ' ', gi, ' ', gj, ' ', gsum, ' ', gcount, ' ', gb, ' ', gw, ' ', gd:0:2, ' ',
    gp = @gsum, ' ', ExitCode);
end;

procedure Work(limit: Integer);
var
  a, b, idx: Integer;
begin
  gsum := 0;
  gcount := 0;
  for a := 1 to 4 do
  begin
    gi := a;
    b := 0;
    while b < 4 do
    begin
      b := b + 1;
      gj := b;
      idx := 0;
      repeat
        idx := idx + 1;
        gcount := gcount + 1;
        gb := (gb + 3) mod 256;
        gw := gw + 7;
        gd := gd + 0.25;
        gp := @gsum;
        gsum := gsum + arr[idx + limit + a - 1];
      until idx >= 3;
    end;
  end;
end;

begin
  SavedExit := ExitProc;
  ExitProc := @Report;
  for round := 1 to 12 do arr[round] := round * round;
  gb := 0;
  gw := 0;
  gd := 0;
  for round := 0 to 7 do
  begin
    Work(round);
    writeln('round ', round, ': ', gsum, ' ', gcount);
  end;
  writeln('not reached');
end.
