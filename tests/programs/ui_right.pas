unit ui_right;

interface

var
  RightValue: Integer;

implementation

uses ui_left, ui_log;

begin
  RightValue := LeftValue + 10;
  Note('right');
end.
