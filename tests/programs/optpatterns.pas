program OptPatterns;
{ Shapes the low-level optimizer rewrites: dense if-then-else chains on
  integers and booleans, selects of constants (min/max/abs/sign, flags to
  0/1), loops over globals that are also written through pointers and by
  calls in the loop body, and loads of a variable right after it is stored. }
var
  g, h, total: Integer;
  pg: ^Integer;
  flags: array[0..15] of Boolean;
  vals: array[0..15] of Integer;
  i, j, k: Integer;
  b: Boolean;

procedure BumpG;
begin
  g := g + 3;
end;

function Sign(x: Integer): Integer;
begin
  if x < 0 then Sign := -1
  else if x > 0 then Sign := 1
  else Sign := 0;
end;

function Max(a, b: Integer): Integer;
begin
  if a > b then Max := a else Max := b;
end;

function Min(a, b: Integer): Integer;
begin
  if a < b then Min := a else Min := b;
end;

function IsBig(x: Integer): Integer;
begin
  if x >= 100 then IsBig := 1 else IsBig := 0;
end;

function Classify(x: Integer): Integer;
begin
  if x < -100 then Classify := 0
  else if x < -10 then Classify := 1
  else if x < 0 then Classify := 2
  else if x = 0 then Classify := 3
  else if x <= 10 then Classify := 4
  else if x <= 100 then Classify := 5
  else Classify := 6;
end;

begin
  { selects of constants }
  for i := -3 to 3 do
    write(Sign(i * 37), ' ', Max(i, 1), ' ', Min(i, -1), ' ', IsBig(i * 60), '; ');
  writeln;
  for i := -200 to 200 do
    if i mod 37 = 0 then write(Classify(i), ' ');
  writeln;

  { dense conditions on booleans }
  for i := 0 to 15 do
  begin
    flags[i] := (i mod 3 = 0) or (i mod 5 = 0);
    vals[i] := i * i - 20;
  end;
  k := 0;
  for i := 0 to 15 do
  begin
    b := flags[i];
    if b and (vals[i] > 0) then k := k + 1
    else if b then k := k + 10
    else if vals[i] > 50 then k := k + 100
    else k := k + 1000;
  end;
  writeln('k = ', k);

  { a global written through a pointer inside the loop }
  g := 0;
  pg := @g;
  total := 0;
  for i := 1 to 10 do
  begin
    h := g;
    pg^ := pg^ + i;
    total := total + g - h;
  end;
  writeln('through pointer: ', g, ' ', total);

  { a global written by a call inside the loop }
  g := 0;
  total := 0;
  for i := 1 to 10 do
  begin
    h := g;
    BumpG;
    total := total + g - h;
  end;
  writeln('through calls: ', g, ' ', total);

  { store then load, and a store to the same place twice }
  j := 0;
  for i := 1 to 100 do
  begin
    g := i * 2;
    j := j + g;
    g := g + 1;
    j := j + g;
  end;
  writeln('store/load: ', j, ' ', g);

  { nested loops with early exits }
  total := 0;
  for i := 1 to 20 do
  begin
    for j := 1 to 20 do
    begin
      if (i + j) mod 7 = 0 then continue;
      if j > i then break;
      total := total + Max(i, j) - Min(i, j);
    end;
  end;
  writeln('nested: ', total);
end.
