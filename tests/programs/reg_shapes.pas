program RegShapes;
{ Loops of the shapes whose variables the optimizer keeps in registers,
  each with a way to see a stale copy: WHILE loops entered at their
  condition, an integer counter also read by real arithmetic and a Single
  copied as four bytes, a global changed through a pointer taken before the
  loop, a jump into a loop body, loops in a method and inside WITH that
  leave Self and the record alone, a nested routine's loop over its own
  locals that also changes its parent's, a set tested bit by bit in a loop,
  sibling loops in one outer loop left by Break and Continue, and a
  function left by Exit from two loops deep. }
type
  PInteger = ^Integer;
  TAcc = object
    Total, Steps: Integer;
    procedure Run(n: Integer);
  end;
  TPair = record
    A, B: Integer;
  end;

var
  gi, gj, gk, gsum, gcount: Integer;
  gr: Double;
  gs, gt: Single;
  p: PInteger;
  acc: TAcc;
  pair: TPair;
  pp: ^TPair;
  letters: set of Char;
  ch: Char;

label
  inside, done;

procedure TAcc.Run(n: Integer);
var
  i: Integer;
begin
  gsum := 0;
  i := 0;
  while i < n do
  begin
    gsum := gsum + i;
    i := i + 1;
  end;
  Total := Total + gsum;
  Steps := Steps + i;
end;

procedure Outer(n: Integer);
var
  shared, k: Integer;

  procedure Inner(m: Integer);
  var
    a, b: Integer;
  begin
    a := 0;
    b := m;
    while b > 0 do
    begin
      a := a + b;
      shared := shared + 1;
      b := b - 1;
    end;
    shared := shared + a;
  end;

begin
  shared := 0;
  for k := 1 to n do
    Inner(k);
  WriteLn('nested: ', shared);
end;

function FindPair(limit, target: Integer): Integer;
var
  x, y, tries: Integer;
begin
  tries := 0;
  FindPair := -1;
  for x := 1 to limit do
    for y := x to limit do
    begin
      tries := tries + 1;
      if x * y = target then
      begin
        FindPair := x * 1000 + y + tries * 1000000;
        Exit;
      end;
    end;
end;

begin
  { WHILE loops entered at their condition, nested. }
  gi := 0;
  gsum := 0;
  while gi < 50 do
  begin
    gj := gi;
    while gj < 60 do
    begin
      gsum := gsum + gj - gi;
      gj := gj + 7;
    end;
    gi := gi + 3;
  end;
  WriteLn('while: ', gi, ' ', gj, ' ', gsum);

  { An integer counter read by real arithmetic; a Single copied around. }
  gr := 0;
  gs := 1.5;
  gk := 0;
  while gk < 20 do
  begin
    gr := gr + gk / 4;
    gt := gs;
    gs := gt + 0.25;
    gk := gk + 2;
  end;
  WriteLn('real: ', gr:0:3, ' ', gs:0:3, ' ', gk);

  { A pointer to gcount taken before the loop: writes through it and the
    loop's own additions must both count. }
  gcount := 0;
  p := @gcount;
  for gi := 1 to 30 do
  begin
    gcount := gcount + 2;
    if gcount mod 7 = 0 then gcount := gcount + 1;
    if gcount > 5000 then gcount := gcount - 3000;
    if gi mod 5 = 0 then p^ := p^ * 2;
    gcount := gcount + gi;
  end;
  WriteLn('pointer: ', gcount, ' ', p^);

  { A jump into the body of a loop from in front of it. }
  gk := 100;
  gsum := 0;
  gj := 0;
  if gk > 50 then goto inside;
  while gj < 10 do
  begin
    gsum := gsum + 1;
  inside:
    gsum := gsum + gj;
    gj := gj + 1;
  end;
  WriteLn('goto: ', gsum, ' ', gj);

  { A method's loop that leaves Self alone, and a loop inside WITH. }
  acc.Total := 5;
  acc.Steps := 0;
  acc.Run(10);
  acc.Run(4);
  WriteLn('method: ', acc.Total, ' ', acc.Steps, ' ', gsum);
  New(pp);
  pp^.A := 1;
  pp^.B := 2;
  with pp^ do
  begin
    gk := 0;
    for gi := 1 to 25 do
      gk := gk + gi;
    A := A + gk;
    B := B * gk;
  end;
  pair := pp^;
  WriteLn('with: ', pair.A, ' ', pair.B, ' ', gk);
  Dispose(pp);

  Outer(6);

  { A set tested bit by bit while a counter runs. }
  letters := ['a'..'e', 'x', 'K'];
  gcount := 0;
  gsum := 0;
  for ch := #0 to #255 do
  begin
    if ch in letters then gcount := gcount + 1;
    gsum := gsum + gcount;
  end;
  WriteLn('set: ', gcount, ' ', gsum);

  { Sibling loops inside one outer loop, left by Break and Continue. }
  gsum := 0;
  for gi := 1 to 8 do
  begin
    gj := 0;
    while True do
    begin
      gj := gj + 1;
      if gj > gi then Break;
      gsum := gsum + gj;
    end;
    for gk := 1 to 10 do
    begin
      if gk mod 3 = 0 then Continue;
      if gk > gi then Break;
      gsum := gsum + 100;
    end;
    if gi = 6 then goto done;
  end;
done:
  WriteLn('siblings: ', gsum, ' ', gi, ' ', gj, ' ', gk);

  WriteLn('exit: ', FindPair(40, 391), ' ', FindPair(10, 1000));
end.
