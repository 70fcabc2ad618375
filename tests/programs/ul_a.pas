unit ul_a;

interface

type
  TPair = record
    Lo, Hi: Integer;
  end;

function Scale(n, by: Integer): Integer;
function Signed(n: Integer): string;

implementation

uses ul_deep;

function Scale(n, by: Integer): Integer;
begin
  Scale := n * by;
end;

function Signed(n: Integer): string;
var
  s: string;
begin
  Str(Abs(n), s);
  Signed := Sign(n) + s;
end;

begin
  writeln('init a');
end.
