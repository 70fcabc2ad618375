unit ui_hidden;
{ Used only by ui_top's implementation part. }

interface

var
  Ready: Integer;

implementation

uses ui_log;

begin
  Ready := 42;
  Note('hidden');
end.
