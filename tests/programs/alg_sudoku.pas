program AlgSudoku;
{ Backtracking sudoku solver with candidate sets, plus N-queens variants. }
type
  TBoard = array[1..9, 1..9] of Byte;
  TDigits = set of 1..9;
var
  Board: TBoard;
  Nodes: LongInt;
  Solutions: Integer;

procedure LoadRow(var B: TBoard; Row: Integer; const S: string);
var
  C: Integer;
begin
  for C := 1 to 9 do
    if S[C] = '.' then B[Row, C] := 0
    else B[Row, C] := Ord(S[C]) - Ord('0');
end;

procedure PrintBoard(const B: TBoard);
var
  R, C: Integer;
begin
  for R := 1 to 9 do
  begin
    for C := 1 to 9 do
    begin
      Write(B[R, C]);
      if (C mod 3 = 0) and (C < 9) then Write(' | ') else if C < 9 then Write(' ');
    end;
    WriteLn;
    if (R mod 3 = 0) and (R < 9) then WriteLn('------+-------+------');
  end;
end;

function Candidates(const B: TBoard; R, C: Integer): TDigits;
var
  I, J, BR, BC: Integer;
  Used: TDigits;
begin
  Used := [];
  for I := 1 to 9 do
  begin
    if B[R, I] <> 0 then Used := Used + [B[R, I]];
    if B[I, C] <> 0 then Used := Used + [B[I, C]];
  end;
  BR := ((R - 1) div 3) * 3 + 1;
  BC := ((C - 1) div 3) * 3 + 1;
  for I := BR to BR + 2 do
    for J := BC to BC + 2 do
      if B[I, J] > 0 then Used := Used + [B[I, J]];
  Candidates := [1..9] - Used;
end;

function CountSet(S: TDigits): Integer;
var
  D, N: Integer;
begin
  N := 0;
  for D := 1 to 9 do if D in S then Inc(N);
  CountSet := N;
end;

function Solve(var B: TBoard): Boolean;
var
  R, C, BestR, BestC, Best, N, D: Integer;
  Cand, BestCand: TDigits;
begin
  Inc(Nodes);
  Best := 10;
  BestR := 0; BestC := 0;
  BestCand := [];
  for R := 1 to 9 do
    for C := 1 to 9 do
      if B[R, C] = 0 then
      begin
        Cand := Candidates(B, R, C);
        N := CountSet(Cand);
        if N < Best then
        begin
          Best := N; BestR := R; BestC := C; BestCand := Cand;
        end;
      end;
  if BestR = 0 then
  begin
    Solve := True;
    Exit;
  end;
  if Best = 0 then
  begin
    Solve := False;
    Exit;
  end;
  for D := 1 to 9 do
    if D in BestCand then
    begin
      B[BestR, BestC] := D;
      if Solve(B) then
      begin
        Solve := True;
        Exit;
      end;
    end;
  B[BestR, BestC] := 0;
  Solve := False;
end;

{ N-queens: count all solutions with a local array in each recursive call,
  and separately find the first solution in lexicographic order. }
function Queens(N, Row: Integer; Cols: LongInt; D1, D2: LongInt): LongInt;
var
  C: Integer;
  Total: LongInt;
begin
  if Row = N then
  begin
    Queens := 1;
    Exit;
  end;
  Total := 0;
  for C := 0 to N - 1 do
    if (Cols and (1 shl C) = 0) and (D1 and (1 shl (Row + C)) = 0)
       and (D2 and (1 shl (Row - C + N - 1)) = 0) then
      Total := Total + Queens(N, Row + 1, Cols or (1 shl C),
        D1 or (1 shl (Row + C)), D2 or (1 shl (Row - C + N - 1)));
  Queens := Total;
end;

type
  TPlace = array[1..12] of Integer;

function FirstQueens(N, Row: Integer; var P: TPlace): Boolean;
var
  C, K: Integer;
  Ok: Boolean;
  Saved: array[1..12] of Integer;
begin
  if Row > N then
  begin
    FirstQueens := True;
    Exit;
  end;
  for K := 1 to N do Saved[K] := P[K];
  for C := 1 to N do
  begin
    Ok := True;
    K := 1;
    while Ok and (K < Row) do
    begin
      if (P[K] = C) or (Abs(P[K] - C) = Row - K) then Ok := False;
      K := K + 1;
    end;
    if Ok then
    begin
      P[Row] := C;
      if FirstQueens(N, Row + 1, P) then
      begin
        FirstQueens := True;
        Exit;
      end;
      for K := 1 to N do P[K] := Saved[K];
    end;
  end;
  FirstQueens := False;
end;

var
  N, I: Integer;
  P: TPlace;
begin
  LoadRow(Board, 1, '53..7....');
  LoadRow(Board, 2, '6..195...');
  LoadRow(Board, 3, '.98....6.');
  LoadRow(Board, 4, '8...6...3');
  LoadRow(Board, 5, '4..8.3..1');
  LoadRow(Board, 6, '7...2...6');
  LoadRow(Board, 7, '.6....28.');
  LoadRow(Board, 8, '...419..5');
  LoadRow(Board, 9, '....8..79');
  Nodes := 0;
  if Solve(Board) then
  begin
    WriteLn('Solved in ', Nodes, ' nodes');
    PrintBoard(Board);
  end
  else
    WriteLn('No solution');
  { a harder one }
  LoadRow(Board, 1, '8........');
  LoadRow(Board, 2, '..36.....');
  LoadRow(Board, 3, '.7..9.2..');
  LoadRow(Board, 4, '.5...7...');
  LoadRow(Board, 5, '....457..');
  LoadRow(Board, 6, '...1...3.');
  LoadRow(Board, 7, '..1....68');
  LoadRow(Board, 8, '..85...1.');
  LoadRow(Board, 9, '.9....4..');
  Nodes := 0;
  if Solve(Board) then
  begin
    WriteLn('Hard one solved in ', Nodes, ' nodes');
    PrintBoard(Board);
  end;
  for N := 1 to 10 do
    WriteLn('Queens(', N:2, ') = ', Queens(N, 0, 0, 0, 0):4);
  for N := 4 to 8 do
  begin
    for I := 1 to 12 do P[I] := 0;
    Solutions := 0;
    if FirstQueens(N, 1, P) then
    begin
      Write('First for ', N, ':');
      for I := 1 to N do Write(' ', P[I]);
      WriteLn;
    end;
  end;
end.
