program AlgMaze;
{ Maze generation by randomized depth-first search with an explicit stack,
  solving by breadth-first search, and drawing, with a linear congruential
  generator of our own. }
const
  MW = 15;
  MH = 9;
  GW = 2 * MW + 1;
  GH = 2 * MH + 1;
  DX: array[0..3] of Integer = (0, 1, 0, -1);
  DY: array[0..3] of Integer = (-1, 0, 1, 0);
type
  TGrid = array[0..GH - 1, 0..GW - 1] of Char;
  TCell = record
    X, Y: Integer;
  end;
var
  Grid: TGrid;
  Visited: array[0..MH - 1, 0..MW - 1] of Boolean;
  Stack: array[1..MW * MH] of TCell;
  Top: Integer;
  Seed: LongInt;
  Dist: array[0..GH - 1, 0..GW - 1] of Integer;
  QX, QY: array[1..GW * GH] of Integer;

function Rnd(N: Integer): Integer;
begin
  { 31-bit LCG: Seed := (Seed * 1103515245 + 12345) mod 2^31 }
  Seed := (Seed * 1103515245 + 12345) and $7FFFFFFF;
  Rnd := (Seed shr 16) mod N;
end;

procedure Push(X, Y: Integer);
begin
  Inc(Top);
  Stack[Top].X := X;
  Stack[Top].Y := Y;
end;

procedure Generate;
var
  X, Y, D, NX, NY, Count, K: Integer;
  Choices: array[0..3] of Integer;
begin
  for Y := 0 to GH - 1 do
    for X := 0 to GW - 1 do Grid[Y, X] := '#';
  for Y := 0 to MH - 1 do
    for X := 0 to MW - 1 do Visited[Y, X] := False;
  Top := 0;
  Push(0, 0);
  Visited[0, 0] := True;
  Grid[1, 1] := ' ';
  while Top > 0 do
  begin
    X := Stack[Top].X;
    Y := Stack[Top].Y;
    Count := 0;
    for D := 0 to 3 do
    begin
      NX := X + DX[D];
      NY := Y + DY[D];
      if (NX >= 0) and (NX < MW) and (NY >= 0) and (NY < MH) then
        if not Visited[NY, NX] then
        begin
          Choices[Count] := D;
          Inc(Count);
        end;
    end;
    if Count = 0 then
      Dec(Top)
    else
    begin
      K := Choices[Rnd(Count)];
      NX := X + DX[K];
      NY := Y + DY[K];
      Grid[2 * Y + 1 + DY[K], 2 * X + 1 + DX[K]] := ' ';
      Grid[2 * NY + 1, 2 * NX + 1] := ' ';
      Visited[NY, NX] := True;
      Push(NX, NY);
    end;
  end;
  Grid[1, 0] := 'S';
  Grid[GH - 2, GW - 1] := 'E';
end;

function Solve: Integer;
var
  Head, Tail, X, Y, D, NX, NY: Integer;
begin
  for Y := 0 to GH - 1 do
    for X := 0 to GW - 1 do Dist[Y, X] := -1;
  Head := 1; Tail := 1;
  QX[1] := 0; QY[1] := 1;
  Dist[1, 0] := 0;
  while Head <= Tail do
  begin
    X := QX[Head]; Y := QY[Head];
    Inc(Head);
    if Grid[Y, X] = 'E' then Break;
    for D := 0 to 3 do
    begin
      NX := X + DX[D]; NY := Y + DY[D];
      if (NX >= 0) and (NX < GW) and (NY >= 0) and (NY < GH) and
         (Grid[NY, NX] <> '#') and (Dist[NY, NX] < 0) then
      begin
        Dist[NY, NX] := Dist[Y, X] + 1;
        Inc(Tail);
        QX[Tail] := NX; QY[Tail] := NY;
      end;
    end;
  end;
  Solve := Dist[GH - 2, GW - 1];
end;

procedure MarkPath;
var
  X, Y, D, NX, NY: Integer;
  Moved: Boolean;
begin
  X := GW - 1; Y := GH - 2;
  while Dist[Y, X] > 0 do
  begin
    Moved := False;
    D := 0;
    repeat
      NX := X + DX[D]; NY := Y + DY[D];
      if (NX >= 0) and (NX < GW) and (NY >= 0) and (NY < GH) then
        if Dist[NY, NX] = Dist[Y, X] - 1 then
        begin
          X := NX; Y := NY;
          Moved := True;
        end;
      Inc(D);
    until Moved or (D > 3);
    if Grid[Y, X] = ' ' then Grid[Y, X] := '.';
  end;
end;

procedure Draw;
var
  Y, X: Integer;
begin
  for Y := 0 to GH - 1 do
  begin
    for X := 0 to GW - 1 do Write(Grid[Y, X]);
    WriteLn;
  end;
end;

function CountDeadEnds: Integer;
var
  X, Y, D, Open, N: Integer;
begin
  N := 0;
  for Y := 0 to MH - 1 do
    for X := 0 to MW - 1 do
    begin
      Open := 0;
      for D := 0 to 3 do
        if Grid[2 * Y + 1 + DY[D], 2 * X + 1 + DX[D]] <> '#' then Inc(Open);
      if Open = 1 then Inc(N);
    end;
  CountDeadEnds := N;
end;

var
  Round, Len: Integer;
begin
  for Round := 1 to 3 do
  begin
    Seed := Round * 7919;
    Generate;
    Len := Solve;
    WriteLn('Maze ', Round, ': path length ', Len, ', dead ends ', CountDeadEnds,
      ', first random ', Rnd(1000));
    MarkPath;
    Draw;
  end;
end.
