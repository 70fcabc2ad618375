program tp_errorexit;
{ An exit procedure that takes a run-time error: it sees ErrorAddr and
  ExitCode, clears ErrorAddr so that no message is written, and sets the
  exit code. }
var OldExit: Pointer; Counter: integer;

procedure MyExit; far;
begin
  ExitProc := OldExit;
  writeln('exit proc: code ', ExitCode, ' counter ', Counter);
  if ErrorAddr <> nil then
  begin
    writeln('runtime error ', ExitCode, ' caught');
    ErrorAddr := nil;
    ExitCode := 3;
  end;
end;

procedure Deep(n: integer);
var a: array[1..3] of integer; i: integer;
begin
  inc(Counter);
  if n = 0 then
  begin
    i := 5;
    {$R+}
    a[i] := 1;
    {$R-}
  end
  else Deep(n - 1);
end;

begin
  OldExit := ExitProc;
  ExitProc := @MyExit;
  Counter := 0;
  writeln('start');
  Deep(3);
  writeln('not reached');
end.
