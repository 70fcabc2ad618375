{ kvr -O- }
{ A routine declared external is defined outside every module of the run:
  it is declared EXTERN in the .ASI of the module that calls it. }
program ext;
procedure outside(n: integer); external;
begin
  outside(3);
end.
