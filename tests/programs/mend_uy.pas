unit Mend_UY;
{ A unit whose initialization part is an empty begin end (used by
  mend_units.pas), and that uses mend_ux itself. }

interface

uses Mend_UX;

function Seen: String;

implementation

function Seen: String;
begin
  Seen := Log;
end;

begin
end.
