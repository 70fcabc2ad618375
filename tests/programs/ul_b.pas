unit ul_b;

interface

uses ul_a;

function Halve(n: Integer): Integer;
function Described(n: Integer): string;

implementation

function Halve(n: Integer): Integer;
var
  p: TPair;
begin
  p.Lo := n div 2;
  p.Hi := n - p.Lo;
  Halve := p.Hi;
end;

function Described(n: Integer): string;
begin
  Described := Signed(n) + '/' + Signed(-n);
end;

begin
  writeln('init b');
end.
