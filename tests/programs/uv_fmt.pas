unit uv_fmt;
{ Formatting for uv_shape. }

interface

function Labelled(const n: string; v: Integer): string;

implementation

const
  Sep: string[3] = ' = ';

function Labelled(const n: string; v: Integer): string;
var
  t: string;
begin
  Str(v, t);
  Labelled := n + Sep + t;
end;

end.
