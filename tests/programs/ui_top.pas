unit ui_top;

interface

uses ui_log;

const
  TopSaw: Integer = -1;

implementation

uses ui_hidden;

begin
  TopSaw := Ready;
  Note('top');
end.
