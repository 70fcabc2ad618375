unit Mu_XB;
interface
uses Mu_XLog;
const Bias = 1;
function Twice(A, B: Integer): Integer;
implementation
uses Mu_XA;
var Saved: Pointer;
function Twice(A, B: Integer): Integer;
begin
  Twice := 2 * Ratio(A, B);
end;
procedure BExit; far;
begin
  ExitProc := Saved;
  WriteLn('B exit ', ExitCode);
end;
begin
  Saved := ExitProc;
  ExitProc := @BExit;
  Note('B');
end.
