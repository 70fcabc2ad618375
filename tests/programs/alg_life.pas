program AlgLife;
{ Conway's Game of Life on a torus, with a glider, a blinker and an R-pentomino. }
const
  W = 20;
  H = 12;
  Gens = 30;
type
  TRow = array[0..W - 1] of Boolean;
  TGrid = array[0..H - 1] of TRow;
  TCount = array[0..H - 1, 0..W - 1] of Byte;
var
  Grid, Next: TGrid;
  Counts: TCount;
  Gen, Pop, MaxPop, MaxGen: Integer;
  History: array[1..Gens] of Integer;
  Checksum: LongInt;

procedure Clear(var G: TGrid);
var
  R, C: Integer;
begin
  for R := 0 to H - 1 do
    for C := 0 to W - 1 do
      G[R][C] := False;
end;

procedure Place(var G: TGrid; Top, Left: Integer; const Pattern: string; Width: Integer);
var
  I, R, C: Integer;
begin
  for I := 1 to Length(Pattern) do
    if Pattern[I] = '#' then
    begin
      R := (Top + (I - 1) div Width) mod H;
      C := (Left + (I - 1) mod Width) mod W;
      G[R, C] := True;
    end;
end;

function Wrap(V, Limit: Integer): Integer;
begin
  Wrap := ((V mod Limit) + Limit) mod Limit;
end;

function Neighbours(const G: TGrid; R, C: Integer): Integer;
var
  DR, DC, N: Integer;
begin
  N := 0;
  for DR := -1 to 1 do
    for DC := -1 to 1 do
      if (DR <> 0) or (DC <> 0) then
        if G[Wrap(R + DR, H), Wrap(C + DC, W)] then
          Inc(N);
  Neighbours := N;
end;

procedure Step;
var
  R, C, N: Integer;
  Alive: Boolean;
begin
  for R := 0 to H - 1 do
    for C := 0 to W - 1 do
    begin
      N := Neighbours(Grid, R, C);
      Counts[R, C] := N;
      Alive := Grid[R, C];
      Next[R, C] := (Alive and ((N = 2) or (N = 3))) or (not Alive and (N = 3));
    end;
  Grid := Next;
end;

function Population(const G: TGrid): Integer;
var
  R, C, P: Integer;
begin
  P := 0;
  for R := 0 to H - 1 do
    for C := 0 to W - 1 do
      if G[R][C] then P := P + 1;
  Population := P;
end;

procedure Show(const G: TGrid);
var
  R, C: Integer;
  Line: string;
begin
  for R := 0 to H - 1 do
  begin
    Line := '';
    for C := 0 to W - 1 do
      if G[R, C] then Line := Line + 'O' else Line := Line + '.';
    WriteLn(Line);
  end;
end;

function Hash(const G: TGrid): LongInt;
var
  R, C: Integer;
  S: LongInt;
begin
  S := 17;
  for R := 0 to H - 1 do
    for C := 0 to W - 1 do
      if G[R, C] then
        S := (S * 31 + R * W + C) mod 1000003;
  Hash := S;
end;

begin
  Clear(Grid);
  Place(Grid, 0, 0, '.#...#.###', 3);      { glider, top-left }
  Place(Grid, 5, 15, '###', 3);           { blinker }
  Place(Grid, 6, 5, '.##.##..#', 3);      { R-pentomino }
  Place(Grid, 10, 18, '#.#.#', 5);        { spans the right edge }
  WriteLn('Generation 0, population ', Population(Grid));
  Show(Grid);
  MaxPop := 0;
  MaxGen := 0;
  Checksum := 0;
  for Gen := 1 to Gens do
  begin
    Step;
    Pop := Population(Grid);
    History[Gen] := Pop;
    if Pop > MaxPop then
    begin
      MaxPop := Pop;
      MaxGen := Gen;
    end;
    Checksum := (Checksum * 7 + Hash(Grid)) mod 999983;
    if Gen mod 10 = 0 then
    begin
      WriteLn('Generation ', Gen, ', population ', Pop, ', hash ', Hash(Grid));
      Show(Grid);
    end;
  end;
  Write('History:');
  for Gen := 1 to Gens do
    Write(' ', History[Gen]);
  WriteLn;
  WriteLn('Max population ', MaxPop, ' at generation ', MaxGen);
  WriteLn('Checksum ', Checksum);
  WriteLn('Counts at (6,6): ', Counts[6, 6], ' (0,0): ', Counts[0][0]);
end.
