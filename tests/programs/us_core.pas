unit us_core;

interface

function Bracket(const s: string): string;

implementation

function Bracket(const s: string): string;
begin
  Bracket := '[' + s + ']';
end;

begin
  writeln('init core');
end.
