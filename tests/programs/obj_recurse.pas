program ObjRecurse;
{ Recursion and nested routines: Ackermann, Towers of Hanoi with a move
  counter in the enclosing routine, permutations built by a nested
  routine that reads and writes the outer routine's array, a flood fill
  on a grid, three levels of nesting with parameters of every level,
  forward declarations of mutually recursive routines, overloads, goto
  and break/continue inside nested loops. }
const
  W = 12;
  H = 7;
type
  TGrid = array[1..H] of String[W];

var
  grid: TGrid;
  total: LongInt;

function Ack(m, n: LongInt): LongInt;
begin
  if m = 0 then Ack := n + 1
  else if n = 0 then Ack := Ack(m - 1, 1)
  else Ack := Ack(m - 1, Ack(m, n - 1));
end;

procedure Hanoi(disks: Integer);
var
  moves: Integer;
  shown: Integer;

  procedure Move(n: Integer; src, dst, via: Char);
  begin
    if n = 0 then Exit;
    Move(n - 1, src, via, dst);
    Inc(moves);
    if shown < 7 then
    begin
      write(src, '>', dst, ' ');
      Inc(shown);
    end;
    Move(n - 1, via, dst, src);
  end;

begin
  moves := 0;
  shown := 0;
  Move(disks, 'A', 'C', 'B');
  writeln('... ', disks, ' disks: ', moves, ' moves');
end;

procedure Permutations(const s: String);
var
  used: array[1..8] of Boolean;
  cur: String;
  count, i: Integer;

  procedure Extend(depth: Integer);
  var
    k: Integer;
  begin
    if depth > Length(s) then
    begin
      Inc(count);
      if count <= 8 then write(cur, ' ');
      Exit;
    end;
    for k := 1 to Length(s) do
      if not used[k] then
      begin
        used[k] := True;
        cur[depth] := s[k];
        Extend(depth + 1);
        used[k] := False;
      end;
  end;

begin
  for i := 1 to 8 do used[i] := False;
  cur := s;
  count := 0;
  Extend(1);
  writeln('(', count, ' of ', s, ')');
end;

function Fill(r, c: Integer; old, new: Char): Integer;
begin
  if (r < 1) or (r > H) or (c < 1) or (c > W) then Fill := 0
  else if grid[r][c] <> old then Fill := 0
  else
  begin
    grid[r][c] := new;
    Fill := 1 + Fill(r - 1, c, old, new) + Fill(r + 1, c, old, new) +
      Fill(r, c - 1, old, new) + Fill(r, c + 1, old, new);
  end;
end;

procedure Levels(a: Integer);
var
  outer: Integer;

  procedure Middle(b: Integer);
  var
    mid: Integer;

    procedure Inner(c: Integer);
    begin
      outer := outer + a + b + c;
      mid := mid * 2;
      total := total + outer;
      if c > 0 then Inner(c - 1);
    end;

  begin
    mid := b;
    Inner(2);
    a := a + mid;
    writeln('  middle ', b, ': mid=', mid, ' outer=', outer, ' a=', a);
  end;

begin
  outer := 0;
  Middle(1);
  Middle(10);
  writeln('levels: outer=', outer, ' a=', a, ' total=', total);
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

function Describe(x: Integer): String;
begin
  Describe := 'int';
end;

function Describe(x: Real): String;
begin
  Describe := 'real';
end;

function Describe(const s: String): String;
begin
  Describe := 'string of ' + Chr(Ord('0') + Length(s));
end;

procedure SearchPairs;
label
  found;
var
  i, j, k: Integer;
begin
  for i := 1 to 20 do
    for j := i to 20 do
      for k := j to 30 do
        if (i * i + j * j = k * k) and (i > 6) then
        begin
          writeln('first triple with a > 6: ', i, ' ', j, ' ', k);
          goto found;
        end;
  writeln('none');
found:
  writeln('search done');
end;

procedure LoopControl;
var
  i, j, hits: Integer;
begin
  hits := 0;
  for i := 1 to 10 do
  begin
    if i mod 3 = 0 then Continue;
    j := 0;
    while True do
    begin
      Inc(j);
      if j > i then Break;
      if (i + j) mod 4 = 0 then Continue;
      Inc(hits);
    end;
    if i = 8 then Break;
  end;
  writeln('loop control: i=', i, ' hits=', hits);
end;

var
  r, n: Integer;

begin
  writeln('Ack(2,3)=', Ack(2, 3), ' Ack(3,3)=', Ack(3, 3));
  Hanoi(3);
  Hanoi(10);
  Permutations('abc');
  Permutations('abcd');

  grid[1] := '############';
  grid[2] := '#....#.....#';
  grid[3] := '#....#.###.#';
  grid[4] := '#..###.#...#';
  grid[5] := '#......#.#.#';
  grid[6] := '#####..#...#';
  grid[7] := '############';
  n := Fill(2, 2, '.', 'o');
  writeln('filled ', n);
  n := Fill(3, 11, '.', '~');
  writeln('filled ', n);
  for r := 1 to H do writeln('  ', grid[r]);

  total := 0;
  Levels(5);
  writeln('IsEven(10)=', IsEven(10), ' IsOdd(7)=', IsOdd(7), ' IsEven(7)=', IsEven(7));
  writeln(Describe(3), ' ', Describe(2.5), ' ', Describe('hey'));
  SearchPairs;
  LoopControl;
end.
