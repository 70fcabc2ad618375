program AlgKnight;
{ Knight's tour by Warnsdorff's rule with backtracking, knight distances by
  breadth-first search, recursive flood fill of regions on a character map,
  and the water-jug puzzle solved by a search over states. }
const
  N = 8;
  KX: array[1..8] of ShortInt = (2, 1, -1, -2, -2, -1, 1, 2);
  KY: array[1..8] of ShortInt = (1, 2, 2, 1, -1, -2, -2, -1);
type
  TBoard = array[1..N, 1..N] of Integer;
var
  Board: TBoard;
  Steps: LongInt;
  Map: array[1..8] of string[20];
  Seen: array[1..8, 1..20] of Boolean;
  I, J, Regions, Size, Biggest: Integer;

function Inside(X, Y: Integer): Boolean;
begin
  Inside := (X >= 1) and (X <= N) and (Y >= 1) and (Y <= N);
end;

function Degree(X, Y: Integer): Integer;
var
  K, D: Integer;
begin
  D := 0;
  for K := 1 to 8 do
    if Inside(X + KX[K], Y + KY[K]) then
      if Board[X + KX[K], Y + KY[K]] = 0 then Inc(D);
  Degree := D;
end;

function Tour(X, Y, Move: Integer): Boolean;
var
  Order: array[1..8] of Integer;
  Deg: array[1..8] of Integer;
  K, M, Count, T: Integer;
begin
  Inc(Steps);
  Board[X, Y] := Move;
  if Move = N * N then
  begin
    Tour := True;
    Exit;
  end;
  Count := 0;
  for K := 1 to 8 do
    if Inside(X + KX[K], Y + KY[K]) and (Board[X + KX[K], Y + KY[K]] = 0) then
    begin
      Inc(Count);
      Order[Count] := K;
      Deg[Count] := Degree(X + KX[K], Y + KY[K]);
    end;
  { sort the candidates by degree, stable }
  for K := 2 to Count do
  begin
    M := K;
    while (M > 1) and (Deg[M - 1] > Deg[M]) do
    begin
      T := Deg[M]; Deg[M] := Deg[M - 1]; Deg[M - 1] := T;
      T := Order[M]; Order[M] := Order[M - 1]; Order[M - 1] := T;
      Dec(M);
    end;
  end;
  for K := 1 to Count do
    if Tour(X + KX[Order[K]], Y + KY[Order[K]], Move + 1) then
    begin
      Tour := True;
      Exit;
    end;
  Board[X, Y] := 0;
  Tour := False;
end;

procedure Distances(SX, SY: Integer);
var
  Dist: TBoard;
  QX, QY: array[1..N * N] of Integer;
  Head, Tail, X, Y, K: Integer;
begin
  for X := 1 to N do
    for Y := 1 to N do Dist[X, Y] := -1;
  Head := 1; Tail := 1; QX[1] := SX; QY[1] := SY; Dist[SX, SY] := 0;
  while Head <= Tail do
  begin
    X := QX[Head]; Y := QY[Head]; Inc(Head);
    for K := 1 to 8 do
      if Inside(X + KX[K], Y + KY[K]) then
        if Dist[X + KX[K], Y + KY[K]] < 0 then
        begin
          Dist[X + KX[K], Y + KY[K]] := Dist[X, Y] + 1;
          Inc(Tail);
          QX[Tail] := X + KX[K]; QY[Tail] := Y + KY[K];
        end;
  end;
  for Y := N downto 1 do
  begin
    for X := 1 to N do Write(Dist[X, Y]:2);
    WriteLn;
  end;
end;

function Fill(R, C: Integer; Ch: Char): Integer;
var
  Total: Integer;
begin
  if (R < 1) or (R > 8) or (C < 1) or (C > Length(Map[R])) then begin Fill := 0; Exit; end;
  if Seen[R, C] or (Map[R][C] <> Ch) then begin Fill := 0; Exit; end;
  Seen[R, C] := True;
  Total := 1 + Fill(R - 1, C, Ch) + Fill(R + 1, C, Ch) + Fill(R, C - 1, Ch) + Fill(R, C + 1, Ch);
  Fill := Total;
end;

procedure Jugs(CapA, CapB, Goal: Integer);
var
  Prev: array[0..20, 0..20] of Integer;
  QA, QB: array[1..441] of Integer;
  Head, Tail, A, B, NA, NB, K, Pour, PA, PB, Moves: Integer;
  Found: Boolean;
begin
  for A := 0 to 20 do for B := 0 to 20 do Prev[A, B] := -1;
  Head := 1; Tail := 1; QA[1] := 0; QB[1] := 0; Prev[0, 0] := 0;
  Found := False;
  A := 0; B := 0;
  while (Head <= Tail) and not Found do
  begin
    A := QA[Head]; B := QB[Head]; Inc(Head);
    if (A = Goal) or (B = Goal) then Found := True
    else
      for K := 1 to 6 do
      begin
        NA := A; NB := B;
        case K of
          1: NA := CapA;
          2: NB := CapB;
          3: NA := 0;
          4: NB := 0;
          5: begin
               if A < CapB - B then Pour := A else Pour := CapB - B;
               NA := A - Pour; NB := B + Pour;
             end;
          6: begin
               if B < CapA - A then Pour := B else Pour := CapA - A;
               NA := A + Pour; NB := B - Pour;
             end;
        end;
        if Prev[NA, NB] < 0 then
        begin
          Prev[NA, NB] := A * 100 + B;
          Inc(Tail); QA[Tail] := NA; QB[Tail] := NB;
        end;
      end;
  end;
  if not Found then
  begin
    WriteLn('jugs ', CapA, '/', CapB, ' -> ', Goal, ': impossible');
    Exit;
  end;
  Moves := 0;
  Write('jugs ', CapA, '/', CapB, ' -> ', Goal, ': (', A, ',', B, ')');
  while (A <> 0) or (B <> 0) do
  begin
    PA := Prev[A, B] div 100; PB := Prev[A, B] mod 100;
    A := PA; B := PB;
    Inc(Moves);
    Write(' <- (', A, ',', B, ')');
  end;
  WriteLn('  ', Moves, ' moves');
end;

begin
  for I := 1 to N do for J := 1 to N do Board[I, J] := 0;
  Steps := 0;
  if Tour(1, 1, 1) then
  begin
    WriteLn('tour found after ', Steps, ' calls');
    for J := N downto 1 do
    begin
      for I := 1 to N do Write(Board[I, J]:3);
      WriteLn;
    end;
  end;
  Distances(1, 1);
  Distances(4, 5);
  Map[1] := '~~~~..##..~~~~~~~~~~';
  Map[2] := '~~~...##...~~~..~~~~';
  Map[3] := '~~.....#....~~.#.~~~';
  Map[4] := '~.......~~...~~..~~~';
  Map[5] := '~..~~~..~~....##..~~';
  Map[6] := '~~~~~~~..........~~~';
  Map[7] := '~~~~~~~~~~..~~~~~~~~';
  Map[8] := '~~~~~~~~~~~~~~~~~~~~';
  for I := 1 to 8 do for J := 1 to 20 do Seen[I, J] := False;
  Regions := 0; Biggest := 0;
  for I := 1 to 8 do
    for J := 1 to 20 do
      if not Seen[I, J] then
      begin
        Size := Fill(I, J, Map[I][J]);
        if Size > 0 then
        begin
          Inc(Regions);
          Write(Map[I][J], Size, ' ');
          if Size > Biggest then Biggest := Size;
        end;
      end;
  WriteLn;
  WriteLn('regions ', Regions, ', biggest ', Biggest);
  Jugs(3, 5, 4);
  Jugs(7, 11, 6);
  Jugs(4, 6, 5);
end.
