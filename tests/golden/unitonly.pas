{ kvr -O- }
{ A unit compiled on its own, without an initialization part: public typed
  constants and variables, a routine with its own label and an external
  variable. }
unit UnitOnly;

interface

const
  Version: Word = 258;
  Name: String[4] = 'ab';

var
  Shared: Integer;
  Outside: Integer; external;

procedure Labelled(N: Integer);

implementation

var
  Own: Byte;

procedure Labelled(N: Integer); 'labelled_entry';
begin
  Own := 1;
  Shared := N + Outside + Version
end;

end.
