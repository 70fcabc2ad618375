program Gauss;
{ Linear systems with real matrices: Gaussian elimination with partial
  pivoting, the determinant, the inverse checked by multiplication, and
  a least-squares line through measured points; all printed in fixed
  columns. }

const
  N = 4;

type
  TMatrix = array[1..N, 1..N] of Real;
  TVector = array[1..N] of Real;

procedure PrintM(const title: string; const a: TMatrix);
var
  i, j: Integer;
begin
  Writeln(title);
  for i := 1 to N do
  begin
    for j := 1 to N do Write(a[i, j]:10:4);
    Writeln;
  end;
end;

function Solve(a: TMatrix; b: TVector; var x: TVector; var det: Real): Boolean;
var
  i, j, k, p: Integer;
  f, t: Real;
begin
  Solve := False;
  det := 1;
  for k := 1 to N do
  begin
    p := k;
    for i := k + 1 to N do
      if Abs(a[i, k]) > Abs(a[p, k]) then p := i;
    if Abs(a[p, k]) < 1e-12 then
    begin
      det := 0;
      Exit;
    end;
    if p <> k then
    begin
      for j := 1 to N do
      begin
        t := a[k, j]; a[k, j] := a[p, j]; a[p, j] := t;
      end;
      t := b[k]; b[k] := b[p]; b[p] := t;
      det := -det;
    end;
    det := det * a[k, k];
    for i := k + 1 to N do
    begin
      f := a[i, k] / a[k, k];
      for j := k to N do a[i, j] := a[i, j] - f * a[k, j];
      b[i] := b[i] - f * b[k];
    end;
  end;
  for i := N downto 1 do
  begin
    t := b[i];
    for j := i + 1 to N do t := t - a[i, j] * x[j];
    x[i] := t / a[i, i];
  end;
  Solve := True;
end;

procedure Inverse(const a: TMatrix; var inv: TMatrix);
var
  e, col: TVector;
  i, j: Integer;
  d: Real;
begin
  for j := 1 to N do
  begin
    for i := 1 to N do e[i] := Ord(i = j);
    if Solve(a, e, col, d) then
      for i := 1 to N do inv[i, j] := col[i];
  end;
end;

procedure Multiply(const a, b: TMatrix; var c: TMatrix);
var
  i, j, k: Integer;
  s: Real;
begin
  for i := 1 to N do
    for j := 1 to N do
    begin
      s := 0;
      for k := 1 to N do s := s + a[i, k] * b[k, j];
      if Abs(s) < 1e-9 then s := 0;
      c[i, j] := s;
    end;
end;

const
  A: TMatrix = ((2, 1, -1, 3), (4, -6, 0, 1), (-2, 7, 2, 0), (1, 1, 1, 1));
  B: TVector = (5, -2, 9, 4);
  Xs: array[1..6] of Real = (1.0, 2.0, 3.0, 4.5, 6.0, 7.5);
  Ys: array[1..6] of Real = (2.1, 3.9, 6.2, 8.8, 12.1, 15.0);

var
  x: TVector;
  det, sx, sy, sxx, sxy, slope, icpt, r, res: Real;
  inv, prod: TMatrix;
  i, j: Integer;
  sing: TMatrix;

begin
  PrintM('A =', A);
  if Solve(A, B, x, det) then
  begin
    Write('x =');
    for i := 1 to N do Write(x[i]:10:5);
    Writeln;
    Writeln('det A = ', det:0:4);
    Write('check A*x - b:');
    for i := 1 to N do
    begin
      r := -B[i];
      for j := 1 to N do r := r + A[i, j] * x[j];
      Write(Abs(r) < 1e-9:6);
    end;
    Writeln;
  end;
  Inverse(A, inv);
  PrintM('inverse =', inv);
  Multiply(A, inv, prod);
  PrintM('A * inverse =', prod);
  sing := A;
  for j := 1 to N do sing[4, j] := sing[1, j] + sing[2, j];
  if not Solve(sing, B, x, det) then Writeln('singular matrix, det ', det:0:1);

  sx := 0; sy := 0; sxx := 0; sxy := 0;
  for i := 1 to 6 do
  begin
    sx := sx + Xs[i];
    sy := sy + Ys[i];
    sxx := sxx + Sqr(Xs[i]);
    sxy := sxy + Xs[i] * Ys[i];
  end;
  slope := (6 * sxy - sx * sy) / (6 * sxx - Sqr(sx));
  icpt := (sy - slope * sx) / 6;
  Writeln('fit: y = ', slope:0:4, ' x + ', icpt:0:4);
  Writeln('    x        y      fit   residual');
  for i := 1 to 6 do
  begin
    res := Ys[i] - (slope * Xs[i] + icpt);
    Writeln(Xs[i]:5:1, Ys[i]:9:2, slope * Xs[i] + icpt:9:3, res:11:4);
  end;
end.
