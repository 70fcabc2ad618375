unit ui_left;

interface

var
  LeftValue: Integer;

function RightViaLeft: Integer;

implementation

uses ui_right, ui_log;

function RightViaLeft: Integer;
begin
  RightViaLeft := RightValue * 2;
end;

begin
  LeftValue := RightValue + 1;
  Note('left');
end.
