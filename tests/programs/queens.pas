program Queens;
{ The eight queens problem by backtracking: counts all solutions, prints
  the first one as a board, and the number of solutions for 4 to 9 queens. }
const
  MaxN = 9;
var
  col: array[1..MaxN] of Integer;
  usedCol: array[1..MaxN] of Boolean;
  diag1: array[2..2 * MaxN] of Boolean;
  diag2: array[-MaxN..MaxN] of Boolean;
  n, solutions, r, c: Integer;
  first: array[1..MaxN] of Integer;

procedure Place(row: Integer);
var
  c: Integer;
begin
  if row > n then
  begin
    solutions := solutions + 1;
    if solutions = 1 then
      for c := 1 to n do first[c] := col[c];
    exit;
  end;
  for c := 1 to n do
    if not usedCol[c] and not diag1[row + c] and not diag2[row - c] then
    begin
      col[row] := c;
      usedCol[c] := True;
      diag1[row + c] := True;
      diag2[row - c] := True;
      Place(row + 1);
      usedCol[c] := False;
      diag1[row + c] := False;
      diag2[row - c] := False;
    end;
end;

procedure Solve(size: Integer);
var
  k: Integer;
begin
  n := size;
  for k := 1 to MaxN do usedCol[k] := False;
  for k := 2 to 2 * MaxN do diag1[k] := False;
  for k := -MaxN to MaxN do diag2[k] := False;
  solutions := 0;
  Place(1);
end;

begin
  Solve(8);
  writeln('8 queens: ', solutions, ' solutions; the first:');
  for r := 1 to 8 do
  begin
    for c := 1 to 8 do
      if first[r] = c then write('Q ') else write('. ');
    writeln;
  end;
  for r := 4 to 9 do
  begin
    Solve(r);
    writeln(r, ': ', solutions);
  end;
end.
