unit UCy_B;
{ One of the units of tp_unitcycle: its implementation uses UCy_A. }
interface
type TBNum = LongInt;
var BCount: Integer;
function BName: string;
function UseA(X: TBNum): TBNum;
implementation
uses UCy_A;
function BName: string; begin Inc(BCount); BName := 'B'; end;
function UseA(X: TBNum): TBNum; begin UseA := Twice(X) + 1; end;
begin
  WriteLn('init B');
  BCount := 0;
end.
