unit ui_log;
{ The trail every initialization part of UnitInit writes to. }

interface

const
  Trail: string = 'log';

var
  Count: Integer;

procedure Note(const s: string);

implementation

procedure Note(const s: string);
begin
  Trail := Trail + ' ' + s;
  Inc(Count);
end;

begin
  Count := 100;
end.
