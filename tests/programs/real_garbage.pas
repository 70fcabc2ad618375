program RealGarbage;
{ Double locals written before they are read in a loop, in a frame that
  the call before left full of signalling-NaN bit patterns: keeping them
  on the FPU stack over the loop must not load what the frame held. }
type
  TWords = array[1..64] of LongInt;

procedure Poison;
var
  W: TWords;
  I: Integer;
begin
  for I := 1 to 64 do
    if Odd(I) then W[I] := 1 else W[I] := $7FF00000;
  WriteLn('poisoned ', W[1] + W[64]);
end;

procedure Sums;
var
  U, V, Acc: Double;
  I, J, Hits: Integer;
begin
  Acc := 0;
  Hits := 0;
  for I := 1 to 5 do
    for J := 1 to 5 do
    begin
      U := I * 0.5;
      V := J * 0.25;
      if U > V then Inc(Hits);
      Acc := Acc + U * V;
    end;
  WriteLn('hits ', Hits, ' sum ', Acc:0:4);
end;

procedure Early(Stop: Integer);
var
  X, Y: Double;
  I: Integer;
begin
  Y := 7.5;
  for I := 1 to 10 do
  begin
    if I > Stop then Break;
    X := I * 1.5;
    Y := Y + X;
  end;
  WriteLn('early ', Stop, ' ', Y:0:2);
end;

begin
  Poison;
  Sums;
  Poison;
  Early(0);
  Poison;
  Early(3);
end.
