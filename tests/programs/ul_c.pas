unit ul_c;

interface

function Triple(n: Integer): Integer;

implementation

uses ul_a;

function Triple(n: Integer): Integer;
begin
  Triple := Scale(n, 3);
end;

begin
  writeln('init c');
end.
