{ Exit procedures chained by programs: each sees the code and the error
  address, may change the code, and the run-time error's message gives the
  code they leave; RunError without a code, raised deep in nested calls. }
program c2_exitchain;
var
  Save1, Save2: Pointer;
  Depth: Integer;

procedure Outer; far;
begin
  ExitProc := Save1;
  WriteLn('outer: code ', ExitCode, ', error ', ErrorAddr <> nil);
  ExitCode := ExitCode + 40;
end;

procedure Inner; far;
begin
  ExitProc := Save2;
  WriteLn('inner: code ', ExitCode, ', error ', ErrorAddr <> nil, ', depth ', Depth);
  ExitCode := ExitCode + 2;
end;

procedure Descend(n: Integer);
begin
  Depth := n;
  if n = 0 then
  begin
    Write('unfinished line ');
    RunError;
  end;
  Descend(n - 1);
  WriteLn('not reached');
end;

begin
  Save1 := ExitProc; ExitProc := @Outer;
  Save2 := ExitProc; ExitProc := @Inner;
  WriteLn('start');
  Descend(3);
end.
