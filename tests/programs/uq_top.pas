unit uq_top;

interface

const
  Level: Integer = 3;

function Levels: string;

implementation

uses uq_low, uq_mid;

function Levels: string;
var
  s, t: string;
begin
  Str(uq_low.Level, s);
  Str(uq_mid.Level, t);
  Levels := s + t;
end;

end.
