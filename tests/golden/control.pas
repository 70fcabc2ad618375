{ kvr -O- }
{ Statements: FOR (with its entry test), WHILE, REPEAT, IF, CASE, BREAK,
  CONTINUE and EXIT. }
program Control;

var
  I, N, Sum: Integer;
  C: Char;

function Find(Limit: Integer): Integer;
var
  K: Integer;
begin
  Find := -1;
  for K := 1 to Limit do
    if K * K > Limit then
    begin
      Find := K;
      exit
    end
end;

begin
  Sum := 0;
  for I := 1 to N do
    Sum := Sum + I;
  for I := 10 downto 1 do
  begin
    if I = 5 then
      continue;
    if I = 2 then
      break;
    Sum := Sum - 1
  end;
  while Sum > 100 do
    Sum := Sum div 2;
  repeat
    Sum := Sum + 3
  until Sum >= 50;
  case C of
    'a': Sum := 1;
    'b', 'c': Sum := 2;
    'd'..'f': Sum := 3
  else
    Sum := 4
  end;
  if (Sum > 1) and (N < 5) then
    N := Find(Sum)
  else
    N := 0
end.
