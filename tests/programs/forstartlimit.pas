program forstartlimit;
{ FOR: the start value is evaluated before the limit, each once, both
  before the control variable is assigned }
type
  Color = (Red, Orange, Yellow, Green, Blue, Violet);
var
  i, k, n, initial, final: Integer;
  b: Byte;
  ch: Char;
  col: Color;
  w: Word;
  sh: ShortInt;
  count: Integer;
  log: string;

function Next(var x: Integer): Integer;
begin
  x := x + 1;
  Next := x;
end;

function Start: Integer;
begin
  log := log + 'S';
  Start := 1;
end;

function Limit: Integer;
begin
  log := log + 'L';
  Limit := 4;
end;

function Final2: Integer;
begin
  initial := 100;
  Final2 := 5;
end;

procedure Local;
var j, m, cnt: Integer;
begin
  m := 3;
  cnt := 0;
  for j := m to Next(m) + 2 do Inc(cnt);
  Writeln('local: ', cnt, ' ', m);
  j := 10;
  cnt := 0;
  for j := 1 to j + 5 do Inc(cnt);
  Writeln('local self: ', cnt);
end;

procedure Outer;
var oi, cnt: Integer;
  procedure Inner;
  begin
    cnt := 0;
    oi := 20;
    for oi := oi - 10 to oi + 2 do Inc(cnt);
    Writeln('outer var: ', cnt);
    cnt := 0;
    oi := 19;
    for oi := oi downto oi - 3 do Inc(cnt);
    Writeln('outer downto: ', cnt);
  end;
begin
  Inner;
end;

begin
  k := 0;
  count := 0;
  for i := Next(k) to Next(k) + 10 do Inc(count);
  Writeln('next: ', count, ' k=', k);

  k := 0;
  count := 0;
  for i := Next(k) + 10 downto Next(k) do Inc(count);
  Writeln('next downto: ', count, ' k=', k);

  initial := 1;
  count := 0;
  for i := initial to Final2 do Inc(count);
  Writeln('initial/final: ', count, ' initial=', initial);

  log := '';
  count := 0;
  for i := Start to Limit do Inc(count);
  Writeln('order: ', log, ' ', count);
  log := '';
  for i := Limit downto Start do Inc(count);
  Writeln('order downto: ', log, ' ', count);

  i := 10;
  count := 0;
  for i := 1 to i + 5 do Inc(count);
  Writeln('self limit: ', count);
  i := 3;
  count := 0;
  for i := i * 2 downto i - 2 do Inc(count);
  Writeln('self downto: ', count);

  { empty ranges }
  count := 0;
  n := 0;
  for i := 1 to n do Inc(count);
  for i := n downto 1 do Inc(count);
  for i := 5 to 4 do Inc(count);
  Writeln('empty: ', count);

  { limits at the ends of the control variable's type }
  count := 0;
  for b := 250 to 255 do Inc(count);
  Writeln('byte up: ', count);
  count := 0;
  for b := 5 downto 0 do Inc(count);
  Writeln('byte down: ', count);
  count := 0;
  n := 255;
  for b := n - 3 to n do Inc(count);
  Writeln('byte var limit: ', count);
  count := 0;
  for w := 65530 to 65535 do Inc(count);
  Writeln('word up: ', count);
  count := 0;
  for sh := 125 to 127 do Inc(count);
  for sh := -126 downto -128 do Inc(count);
  Writeln('shortint: ', count);
  count := 0;
  for i := MaxInt - 2 to MaxInt do Inc(count);
  Writeln('maxint: ', count);
  count := 0;
  for i := -MaxInt downto -MaxInt - 1 do Inc(count);
  Writeln('minint: ', count);

  { char and enumeration control variables }
  log := '';
  for ch := 'a' to 'e' do log := log + ch;
  Writeln(log);
  log := '';
  for ch := 'e' downto 'a' do log := log + ch;
  Writeln(log);
  count := 0;
  for ch := #250 to #255 do Inc(count);
  Writeln('char top: ', count);
  count := 0;
  for col := Red to Violet do Inc(count);
  for col := Violet downto Green do Inc(count);
  for col := Succ(Red) to Pred(Violet) do Inc(count);
  Writeln('enum: ', count);
  count := 0;
  col := Yellow;
  for col := col to Succ(col) do Inc(count);
  Writeln('enum self: ', count);

  Local;
  Outer;
end.
