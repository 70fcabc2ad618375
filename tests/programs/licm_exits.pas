program LicmExits;
{ Index arithmetic in loops left by Exit and Goto, inside WITH statements
  and methods (whose object stays in a register), over VAR and value array
  parameters, and with a row variable that a nested routine changes. }
{$X+}
label
  Found;
const
  N = 7;
type
  TGrid = array[1..N, 1..N] of Integer;
  TPoint = record
    X, Y: Integer;
    Hits: array[1..N] of Integer;
  end;
  TTable = object
    Cells: TGrid;
    Rows: Integer;
    procedure Fill(Seed: Integer);
    function Total(Row: Integer): Integer;
    function Find(Value: Integer): Integer;
  end;
var
  G: TGrid;
  T: TTable;
  P: TPoint;
  I, J, S: Integer;

procedure TTable.Fill(Seed: Integer);
var
  R, C: Integer;
begin
  Rows := N;
  for R := 1 to N do
    for C := 1 to N do
      Cells[R, C] := (R * Seed + C * 3) mod 17;
end;

function TTable.Total(Row: Integer): Integer;
var
  C, Z: Integer;
begin
  Z := 0;
  for C := N downto 1 do Z := Z + Cells[Row, C] * C;
  Total := Z + Rows;
end;

function TTable.Find(Value: Integer): Integer;
var
  R, C: Integer;
begin
  for R := 1 to Rows do
    for C := 1 to N do
      if Cells[R, C] = Value then
      begin
        Find := R * 100 + C;
        Exit;
      end;
  Find := -1;
end;

function FindIn(const A: TGrid; Row, Value: Integer): Integer;
var
  C: Integer;
begin
  FindIn := 0;
  for C := 1 to N do
    if A[Row, C] = Value then
    begin
      FindIn := C;
      Exit;
    end;
end;

procedure Scale(var A: TGrid; Row, By: Integer);
var
  C: Integer;
begin
  for C := 1 to N do A[Row, C] := A[Row, C] * By;
end;

function Walk(Start: Integer): Integer;
var
  Row, C, Z: Integer;
  procedure Down;
  begin
    if Row < N then Inc(Row);
  end;
begin
  Row := Start;
  Z := 0;
  for C := 1 to N do
  begin
    Z := Z + G[Row, C];
    if C mod 2 = 0 then Down;
    Z := Z + G[Row, C] * 2;
  end;
  Walk := Z * 10 + Row;
end;

begin
  for I := 1 to N do
    for J := 1 to N do
      G[I, J] := I * 10 + J;

  S := 0;
  for I := 1 to N do
    for J := 1 to N do
    begin
      if G[I, J] = 53 then goto Found;
      S := S + G[I, J];
    end;
Found:
  WriteLn('goto: ', S, ' ', I, ' ', J);

  P.X := 3; P.Y := 2;
  with P do
    for I := 1 to N do
      Hits[I] := G[X, I] - G[Y, N + 1 - I];
  S := 0;
  for I := 1 to N do S := S * 3 + P.Hits[I];
  WriteLn('with: ', S);

  T.Fill(5);
  WriteLn('method: ', T.Total(1), ' ', T.Total(4), ' ', T.Find(11), ' ', T.Find(99));
  with T do
  begin
    S := 0;
    for I := 1 to N do S := S + Cells[I, N + 1 - I] - Cells[N + 1 - I, I] * I;
  end;
  WriteLn('with object: ', S);

  WriteLn('const parameter: ', FindIn(G, 4, 45), ' ', FindIn(G, 4, 99));
  Scale(G, 2, -3);
  S := 0;
  for J := 1 to N do S := S + G[2, J];
  WriteLn('var parameter: ', S);
  WriteLn('nested: ', Walk(1), ' ', Walk(6));
end.
