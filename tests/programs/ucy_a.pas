unit UCy_A;
{ One of the units of tp_unitcycle: its interface uses UCy_Mid. }
interface
uses UCy_Mid;
function AName: string;
function Twice(X: TMidNum): TMidNum;
implementation
function AName: string; begin AName := 'A(' + MidName + ')'; end;
function Twice(X: TMidNum): TMidNum; begin Twice := X * 2; end;
begin
  WriteLn('init A');
end.
