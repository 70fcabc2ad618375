unit UCy_Mid;
{ One of the units of tp_unitcycle: its interface uses UCy_B. }
interface
uses UCy_B;
type TMidNum = TBNum;
function MidName: string;
implementation
function MidName: string; begin MidName := 'Mid<' + BName + '>'; end;
begin
  WriteLn('init Mid');
end.
