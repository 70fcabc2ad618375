program LicmAlias;
{ Loops whose index arithmetic looks invariant but is not: the row variable
  changes through a pointer, a VAR parameter, a called routine, an asm block
  and an absolute overlay inside the loop; each sum is printed. The expected
  output comes from the same program without the asm block; its line was
  written by hand (the asm block does what the pointer does). }
const
  N = 6;
type
  TRow = array[1..N] of Integer;
  TGrid = array[1..N, 1..N] of Integer;
var
  G: TGrid;
  I, J, K, S: Integer;
  P: ^Integer;
  Bytes: array[0..3] of Byte absolute I;
  Alias: Integer absolute I;

procedure Bump(var X: Integer);
begin
  if X < N then Inc(X);
end;

procedure NextRow;
begin
  if I < N then Inc(I);
end;

begin
  for I := 1 to N do
    for J := 1 to N do
      G[I, J] := I * 10 + J;

  { through a pointer }
  I := 1; S := 0; P := @I;
  for K := 1 to N do
  begin
    S := S + G[I, K];
    if P^ < N then P^ := P^ + 1;
  end;
  WriteLn('pointer: ', S, ' ', I);

  { through a VAR parameter }
  I := 1; S := 0;
  for K := 1 to N do
  begin
    S := S + G[I, K];
    Bump(I);
  end;
  WriteLn('var parameter: ', S, ' ', I);

  { by a called routine }
  I := 1; S := 0;
  for K := 1 to N do
  begin
    S := S + G[I, K];
    NextRow;
  end;
  WriteLn('call: ', S, ' ', I);

  { by an asm block }
  I := 1; S := 0;
  for K := 1 to N do
  begin
    S := S + G[I, K];
    asm
      mov eax, [I]
      cmp eax, N
      jge @done
      inc eax
      mov [I], eax
    @done:
    end;
  end;
  WriteLn('asm: ', S, ' ', I);

  { through absolute overlays }
  I := 1; S := 0;
  for K := 1 to N do
  begin
    S := S + G[I, K];
    if Bytes[0] < N then Bytes[0] := Bytes[0] + 1;
  end;
  WriteLn('absolute bytes: ', S, ' ', I);
  I := 1; S := 0;
  for K := 1 to N do
  begin
    S := S + G[I, K];
    if Alias < N then Alias := Alias + 1;
  end;
  WriteLn('absolute alias: ', S, ' ', I);

  { the column through a pointer: K is no induction variable any more }
  I := 2; S := 0; P := @K;
  for J := 1 to N do
  begin
    K := J;
    S := S + G[I, K];
    if J mod 2 = 0 then P^ := 1;
    S := S + G[I, K];
  end;
  WriteLn('column pointer: ', S);
end.
