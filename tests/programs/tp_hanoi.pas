program Hanoi;
{ Recursion with nested procedures that reach the variables of the
  routines around them: towers of Hanoi with the pegs kept as stacks in
  the outer procedure, a recursive flood fill, Ackermann with a call
  counter, and mutual recursion declared forward. }

procedure Towers(n: Integer);
var
  Pegs: array['A'..'C', 1..10] of Integer;
  Height: array['A'..'C'] of Integer;
  Moves: Integer;

  procedure Show;
  var
    p: Char;
    i: Integer;
  begin
    for p := 'A' to 'C' do
    begin
      Write(p, ':');
      for i := 1 to Height[p] do Write(' ', Pegs[p, i]);
      Write('   ');
    end;
    Writeln;
  end;

  procedure MoveDisk(from, dest: Char);
  var
    disk: Integer;
  begin
    disk := Pegs[from, Height[from]];
    Dec(Height[from]);
    if (Height[dest] > 0) and (Pegs[dest, Height[dest]] < disk) then
      Writeln('illegal move!');
    Inc(Height[dest]);
    Pegs[dest, Height[dest]] := disk;
    Inc(Moves);
    if n <= 3 then Show;
  end;

  procedure Solve(k: Integer; from, via, dest: Char);
  begin
    if k = 0 then Exit;
    Solve(k - 1, from, dest, via);
    MoveDisk(from, dest);
    Solve(k - 1, via, from, dest);
  end;

var
  i: Integer;
begin
  Height['A'] := n;
  Height['B'] := 0;
  Height['C'] := 0;
  for i := 1 to n do Pegs['A', i] := n + 1 - i;
  Moves := 0;
  if n <= 3 then Show;
  Solve(n, 'A', 'B', 'C');
  Writeln(n, ' disks: ', Moves, ' moves, peg C holds ', Height['C']);
end;

procedure Flood;
const
  W = 12;
  H = 6;
  Map: array[1..H] of string[W] = (
    '############',
    '#...#......#',
    '#...#.###..#',
    '#####.#.#..#',
    '#.....#.#..#',
    '############');
var
  Grid: array[1..H] of string[W];
  Filled: Integer;

  procedure Fill(r, c: Integer; ch: Char);
  begin
    if (r < 1) or (r > H) or (c < 1) or (c > W) then Exit;
    if Grid[r][c] <> '.' then Exit;
    Grid[r][c] := ch;
    Inc(Filled);
    Fill(r - 1, c, ch);
    Fill(r + 1, c, ch);
    Fill(r, c - 1, ch);
    Fill(r, c + 1, ch);
  end;

var
  r, c: Integer;
  region: Char;
begin
  for r := 1 to H do Grid[r] := Map[r];
  region := 'a';
  for r := 1 to H do
    for c := 1 to W do
      if Grid[r][c] = '.' then
      begin
        Filled := 0;
        Fill(r, c, region);
        Writeln('region ', region, ': ', Filled, ' cells');
        region := Succ(region);
      end;
  for r := 1 to H do Writeln(Grid[r]);
end;

var
  Calls: LongInt;

function Ackermann(m, n: LongInt): LongInt;
begin
  Inc(Calls);
  if m = 0 then Ackermann := n + 1
  else if n = 0 then Ackermann := Ackermann(m - 1, 1)
  else Ackermann := Ackermann(m - 1, Ackermann(m, n - 1));
end;

function IsOdd(n: Integer): Boolean; forward;

function IsEven(n: Integer): Boolean;
begin
  if n = 0 then IsEven := True else IsEven := IsOdd(n - 1);
end;

function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then IsOdd := False else IsOdd := IsEven(n - 1);
end;

function Depth(level: Integer): Integer;
var
  here: Integer;

  function Inner(k: Integer): Integer;
    function Innermost: Integer;
    begin
      Innermost := here * 100 + k * 10 + level;
    end;
  begin
    Inner := Innermost;
  end;

begin
  here := level * 2;
  if level > 1 then Depth := Inner(level) + Depth(level - 1)
  else Depth := Inner(level);
end;

var
  m, n: Integer;

begin
  Towers(3);
  Towers(7);
  Flood;
  for m := 0 to 3 do
  begin
    for n := 0 to 3 do
    begin
      Calls := 0;
      Write(Ackermann(m, n):4, '(', Calls, ')');
    end;
    Writeln;
  end;
  Writeln(IsEven(10), ' ', IsOdd(7), ' ', IsEven(7));
  Writeln(Depth(1), ' ', Depth(3));
end.
