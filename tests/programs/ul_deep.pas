unit ul_deep;

interface

function Sign(n: Integer): Char;

implementation

function Sign(n: Integer): Char;
begin
  if n < 0 then Sign := '-' else Sign := '+';
end;

begin
  writeln('init deep');
end.
