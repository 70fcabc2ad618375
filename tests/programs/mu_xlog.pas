unit Mu_XLog;
interface
procedure Note(const S: string);
implementation
var
  Trail: string;
  Saved: Pointer;
procedure Note(const S: string);
begin
  Trail := Trail + S + ' ';
end;
procedure LogExit; far;
begin
  ExitProc := Saved;
  WriteLn('log: ', Trail);
  WriteLn('exit code ', ExitCode, ', error ', ErrorAddr <> nil);
  { The error is reported here: no run-time error message. }
  ErrorAddr := nil;
end;
begin
  Trail := '';
  Saved := ExitProc;
  ExitProc := @LogExit;
  Note('log');
end.
