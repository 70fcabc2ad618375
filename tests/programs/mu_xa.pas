unit Mu_XA;
interface
uses Mu_XLog;
function Ratio(A, B: Integer): Integer;
implementation
uses Mu_XB;
var Saved: Pointer;
function Ratio(A, B: Integer): Integer;
begin
  Ratio := A div B + Bias;
end;
procedure AExit; far;
begin
  ExitProc := Saved;
  WriteLn('A exit ', ExitCode);
end;
begin
  Saved := ExitProc;
  ExitProc := @AExit;
  Note('A');
end.
