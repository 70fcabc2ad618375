program MendIndexScale;
{ Element addresses keep the scale of their index register: arrays of
  words, integers, doubles and records (of sizes 3, 6 and 12) indexed by
  variables and expressions, with low bounds other than zero, two- and
  three-dimensional arrays, arrays inside records and arrays of records
  holding arrays, reached directly, through pointers and var parameters. }
type
  R3 = record
    a, b, c: Byte;
  end;
  R6 = record
    w: Word;
    i: Integer;
  end;
  R12 = record
    x, y: Integer;
    t: array[0..3] of Byte;
  end;
  Grid = array[1..4, 1..5] of Word;
  Holder = record
    tag: Char;
    vals: array[-2..5] of Integer;
    recs: array[1..3] of R6;
  end;
  PHolder = ^Holder;
  Cube = array[0..2, 0..2, 0..2] of Integer;

var
  ws: array[1..10] of Word;
  is_: array[-5..5] of Integer;
  ds: array[3..9] of Double;
  r3s: array[1..6] of R3;
  r6s: array[0..7] of R6;
  r12s: array[2..6] of R12;
  g: Grid;
  h: Holder;
  ph: PHolder;
  cb: Cube;
  pw: array[1..4, 1..2] of Word;
  pi_: array[0..3, 0..1] of Integer;
  pd: array[0..2, 0..1] of Double;
  i, j, k, n, sum: Integer;

procedure FillGrid(var q: Grid; base: Integer);
var
  a, b: Integer;
begin
  for a := 1 to 4 do
    for b := 1 to 5 do
      q[a, b] := base + a * 10 + b;
end;

function GridSum(var q: Grid; row: Integer): Integer;
var
  b, t: Integer;
begin
  t := 0;
  for b := 1 to 5 do
    t := t + q[row, b] * b;
  GridSum := t;
end;

begin
  for i := 1 to 10 do ws[i] := i * 1000 + i;
  for i := -5 to 5 do is_[i] := i * i * i;
  for i := 3 to 9 do ds[i] := i / 4;
  for i := 1 to 6 do
  begin
    r3s[i].a := i; r3s[i].b := i * 2; r3s[i].c := i * 3;
  end;
  for i := 0 to 7 do
  begin
    r6s[i].w := 60000 + i; r6s[i].i := -i * 100;
  end;
  for i := 2 to 6 do
    with r12s[i] do
    begin
      x := i; y := -i;
      for j := 0 to 3 do t[j] := i * 10 + j;
    end;

  sum := 0;
  for i := 1 to 10 do sum := sum + ws[i];
  writeln('words: ', sum, ' ', ws[3], ' ', ws[11 - 3]);
  j := 2;
  writeln('words by expr: ', ws[j * 2 + 1], ' ', ws[j + j], ' ', ws[10 - j * 4]);
  sum := 0;
  for i := -5 to 5 do sum := sum + is_[i] * i;
  writeln('integers: ', sum, ' ', is_[-j], ' ', is_[j - 5], ' ', is_[j * 2]);
  writeln('doubles: ', ds[j + 1]:0:2, ' ', ds[j * 4 + 1]:0:2, ' ', ds[9 - j]:0:2);
  sum := 0;
  for i := 1 to 6 do sum := sum + r3s[i].a * 100 + r3s[i].b * 10 + r3s[i].c;
  writeln('records of 3: ', sum, ' ', r3s[j].b, ' ', r3s[j * 3].c, ' ', r3s[7 - j].a);
  sum := 0;
  for i := 0 to 7 do sum := sum + r6s[i].w - r6s[i].i;
  writeln('records of 6: ', sum, ' ', r6s[j].w, ' ', r6s[j * 3 + 1].i, ' ', r6s[7 - j].w);
  sum := 0;
  for i := 2 to 6 do
    for k := 0 to 3 do
      sum := sum + r12s[i].t[k] * r12s[i].x + r12s[i].y;
  writeln('records of 12: ', sum, ' ', r12s[j].t[j], ' ', r12s[j + 2].t[3 - j], ' ', r12s[6].y);

  { two and three dimensions }
  FillGrid(g, 100);
  writeln('grid: ', GridSum(g, 1), ' ', GridSum(g, j), ' ', GridSum(g, 4), ' ', g[j + 1, j * 2], ' ', g[4, 5 - j]);
  n := 0;
  for i := 0 to 2 do
    for j := 0 to 2 do
      for k := 0 to 2 do
      begin
        cb[i, j, k] := i * 100 + j * 10 + k;
        n := n + 1;
      end;
  sum := 0;
  for i := 0 to 2 do
    sum := sum + cb[i, 2 - i, i] + cb[2 - i, i, 1];
  writeln('cube: ', sum, ' ', cb[1, 2, 0], ' ', n);

  { rows of 4 and 8 bytes: both indexes scaled }
  for i := 1 to 4 do
    for j := 1 to 2 do
      pw[i, j] := i * 100 + j;
  for i := 0 to 3 do
    for j := 0 to 1 do
      pi_[i, j] := -(i * 10 + j);
  for i := 0 to 2 do
    for j := 0 to 1 do
      pd[i, j] := i + j / 4;
  sum := 0;
  for i := 1 to 4 do
    for j := 1 to 2 do
      sum := sum + pw[i, j] * pi_[i - 1, j - 1] + pw[5 - i, 3 - j];
  j := 1; k := 2;
  writeln('rows: ', sum, ' ', pw[k, j], ' ', pw[k + 1, j + 1], ' ', pi_[k, j], ' ', pi_[k + 1, j - 1],
    ' ', pd[k, j]:0:2, ' ', pd[j, j]:0:2);

  { arrays inside records, through a pointer }
  h.tag := 'h';
  for i := -2 to 5 do h.vals[i] := i * 7;
  for i := 1 to 3 do
  begin
    h.recs[i].w := i * 11;
    h.recs[i].i := i * 1000;
  end;
  New(ph);
  ph^ := h;
  j := 2;
  writeln('holder: ', h.vals[-j], ' ', h.vals[j * 2], ' ', h.recs[j].w, ' ', h.recs[j + 1].i);
  writeln('pointer: ', ph^.vals[j - 4], ' ', ph^.vals[j + 3], ' ', ph^.recs[j - 1].i, ' ', ph^.recs[3].w, ' ', ph^.tag);
  sum := 0;
  for i := -2 to 5 do sum := sum + ph^.vals[i] * i;
  for i := 1 to 3 do sum := sum + ph^.recs[i].w * ph^.recs[i].i;
  writeln('pointer sum: ', sum);
  { stores through scaled indexes }
  for i := 1 to 3 do ph^.recs[i].w := ph^.recs[4 - i].w + i;
  for i := 1 to 5 do ws[i * 2] := ws[i] + 1;
  writeln(ph^.recs[1].w, ' ', ph^.recs[2].w, ' ', ph^.recs[3].w, ' ', ws[2], ' ', ws[4], ' ', ws[10]);
  Dispose(ph);
end.
