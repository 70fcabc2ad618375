unit Obj_UFmt;
{ Number formatting and a typed constant table of records for the log.}
interface
type
  TPair = record
    key: String[6];
    value: Integer;
  end;
const
  Table: array[1..3] of TPair = ((key: 'one'; value: 1), (key: 'two'; value: 2), (key: 'three'; value: 3));
function NumStr(n: LongInt; width: Integer): String;
function Stamp(n: Integer): String;
implementation
function NumStr(n: LongInt; width: Integer): String;
var
  s: String;
begin
  Str(n, s);
  while Length(s) < width do s := ' ' + s;
  NumStr := s;
end;
function Stamp(n: Integer): String;
begin
  Stamp := '[' + NumStr(n, 3) + '] ';
end;
end.
