unit rtl_lines;
{ Used by rt_unitline: Pick checks its index. }

interface

function Total(n: Integer): Integer;
function Pick(i: Integer): Integer;

implementation

{$R+}

var
  Table: array[1..5] of Integer;

function Total(n: Integer): Integer;
var
  k, s: Integer;
begin
  s := 0;
  for k := 1 to n do
    s := s + Table[k];
  Total := s;
end;

function Pick(i: Integer): Integer;
begin
  Pick := Table[i];
end;

var
  k: Integer;

begin
  for k := 1 to 5 do
    Table[k] := k * k;
end.
