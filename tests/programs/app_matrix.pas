program MatrixCalc;
{ Reads matrices from standard input and solves linear systems by
  Gaussian elimination with partial pivoting; prints determinants,
  inverses and a residual check in fixed-point columns. }

const
  MaxN = 6;

type
  TIndex = 1..MaxN;
  TMatrix = array[TIndex, TIndex] of Real;
  TVector = array[TIndex] of Real;

var
  A, Inv, Prod: TMatrix;
  B, X: TVector;
  N, Cases, Singular: Integer;

procedure ReadSystem(var M: TMatrix; var V: TVector; N: Integer);
var
  i, j: Integer;
begin
  for i := 1 to N do
  begin
    for j := 1 to N do
      Read(M[i, j]);
    ReadLn(V[i]);
  end;
end;

procedure PrintMatrix(const Title: string; const M: TMatrix; N: Integer);
var
  i, j: Integer;
begin
  WriteLn(Title);
  for i := 1 to N do
  begin
    Write('  |');
    for j := 1 to N do
      Write(M[i, j]:9:3);
    WriteLn(' |');
  end;
end;

function Solve(M: TMatrix; V: TVector; N: Integer; var R: TVector; var Det: Real): Boolean;
var
  i, j, k, p: Integer;
  t, f: Real;
begin
  Solve := False;
  Det := 1;
  for k := 1 to N do
  begin
    p := k;
    for i := k + 1 to N do
      if Abs(M[i, k]) > Abs(M[p, k]) then
        p := i;
    if Abs(M[p, k]) < 1e-12 then
    begin
      Det := 0;
      Exit;
    end;
    if p <> k then
    begin
      for j := 1 to N do
      begin
        t := M[k, j]; M[k, j] := M[p, j]; M[p, j] := t;
      end;
      t := V[k]; V[k] := V[p]; V[p] := t;
      Det := -Det;
    end;
    Det := Det * M[k, k];
    for i := k + 1 to N do
    begin
      f := M[i, k] / M[k, k];
      for j := k to N do
        M[i, j] := M[i, j] - f * M[k, j];
      V[i] := V[i] - f * V[k];
    end;
  end;
  for i := N downto 1 do
  begin
    t := V[i];
    for j := i + 1 to N do
      t := t - M[i, j] * R[j];
    R[i] := t / M[i, i];
  end;
  Solve := True;
end;

function Invert(const M: TMatrix; N: Integer; var R: TMatrix): Boolean;
var
  i, j: Integer;
  E, Col: TVector;
  D: Real;
begin
  Invert := False;
  for j := 1 to N do
  begin
    for i := 1 to N do
      if i = j then E[i] := 1 else E[i] := 0;
    if not Solve(M, E, N, Col, D) then
      Exit;
    for i := 1 to N do
      R[i, j] := Col[i];
  end;
  Invert := True;
end;

procedure Multiply(const P, Q: TMatrix; N: Integer; var R: TMatrix);
var
  i, j, k: Integer;
  s: Real;
begin
  for i := 1 to N do
    for j := 1 to N do
    begin
      s := 0;
      for k := 1 to N do
        s := s + P[i, k] * Q[k, j];
      if Abs(s) < 5e-10 then
        s := 0;
      R[i, j] := s;
    end;
end;

var
  i: Integer;
  Det, Residual, Worst: Real;
begin
  Cases := 0;
  Singular := 0;
  while not SeekEof do
  begin
    ReadLn(N);
    if (N < 1) or (N > MaxN) then
    begin
      WriteLn('bad size ', N);
      Halt(3);
    end;
    ReadSystem(A, B, N);
    Inc(Cases);
    WriteLn('System ', Cases, ' (', N, 'x', N, ')');
    PrintMatrix(' A =', A, N);
    if Solve(A, B, N, X, Det) then
    begin
      WriteLn(' det = ', Det:0:4);
      Write(' x =');
      for i := 1 to N do
        Write(X[i]:10:4);
      WriteLn;
      Worst := 0;
      for i := 1 to N do
      begin
        Residual := B[i];
        Residual := Residual - (A[i, 1] * X[1]);
        if N > 1 then
          Residual := Residual - (A[i, 2] * X[2]);
        if N > 2 then
          Residual := Residual - (A[i, 3] * X[3]);
        if Abs(Residual) > Worst then
          Worst := Abs(Residual);
      end;
      if N <= 3 then
        WriteLn(' residual below 1e-9: ', Worst < 1e-9);
      if Invert(A, N, Inv) then
      begin
        PrintMatrix(' inverse =', Inv, N);
        Multiply(A, Inv, N, Prod);
        PrintMatrix(' A * inverse =', Prod, N);
      end;
    end
    else
    begin
      WriteLn(' singular');
      Inc(Singular);
    end;
    WriteLn;
  end;
  WriteLn(Cases, ' systems, ', Singular, ' singular');
  if Singular > 0 then
    Halt(1);
end.
