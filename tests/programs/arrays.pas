program Arrays;
{ One-, two- and three-dimensional arrays, both index notations, arrays
  with non-zero and negative lower bounds, array assignment, arrays of
  arrays as parameters, matrix multiplication. }
const
  N = 3;
type
  Vector = array[1..N] of Integer;
  Matrix = array[1..N, 1..N] of Integer;
  Cube = array[0..2, 0..2, 0..2] of Integer;
var
  a, b, m: Matrix;
  v: Vector;
  cb: Cube;
  neg: array[-5..5] of Integer;
  grid: array[1..4] of array[1..5] of Char;
  i, j, k, sum: Integer;

procedure Multiply(const x, y: Matrix; var r: Matrix);
var
  i, j, k, s: Integer;
begin
  for i := 1 to N do
    for j := 1 to N do
    begin
      s := 0;
      for k := 1 to N do
        s := s + x[i, k] * y[k][j];
      r[i][j] := s;
    end;
end;

procedure Print(const x: Matrix);
var
  i, j: Integer;
begin
  for i := 1 to N do
  begin
    for j := 1 to N do
      write(x[i, j]:5);
    writeln;
  end;
end;

function Dot(const x, y: Vector): Integer;
var
  i, s: Integer;
begin
  s := 0;
  for i := 1 to N do
    s := s + x[i] * y[i];
  Dot := s;
end;

begin
  for i := 1 to N do
    for j := 1 to N do
    begin
      a[i, j] := i + j;
      if i = j then b[i][j] := 2 else b[i, j] := 0;
    end;
  b[1, 3] := 1;
  Multiply(a, b, m);
  Print(m);
  m := a;
  m[2, 2] := -1;
  writeln(a[2, 2], ' ', m[2, 2]);
  for i := 1 to N do v[i] := m[i, 1];
  writeln('dot ', Dot(v, v));

  sum := 0;
  for i := 0 to 2 do
    for j := 0 to 2 do
      for k := 0 to 2 do
      begin
        cb[i, j, k] := i * 100 + j * 10 + k;
        sum := sum + cb[i][j][k];
      end;
  writeln(cb[2, 1, 0], ' ', cb[0][2][2], ' sum ', sum);

  for i := -5 to 5 do
    neg[i] := i * i * i;
  for i := -5 to 5 do
    write(neg[i], ' ');
  writeln;
  writeln(neg[-5] + neg[5], ' ', neg[-4]);

  for i := 1 to 4 do
    for j := 1 to 5 do
      if (i + j) mod 2 = 0 then grid[i][j] := '#' else grid[i, j] := '.';
  for i := 1 to 4 do
  begin
    for j := 1 to 5 do write(grid[i, j]);
    writeln;
  end;
end.
