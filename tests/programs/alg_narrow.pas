program AlgNarrow;
{$IFDEF FPC}{$R-}{$Q-}{$ENDIF}
{ Arithmetic on two values of one narrow integer type (Byte, Word, ShortInt,
  SmallInt) gives a 32-bit result: differences may be negative, products and
  shifts may leave the type's range. }
type
  TPixel = record
    R, G, B: Byte;
  end;
  TSize = record
    W, H: Word;
  end;
var
  B1, B2: Byte;
  W1, W2: Word;
  S1, S2: ShortInt;
  M1, M2: SmallInt;
  I: Integer;
  L: LongInt;
  P, Q: TPixel;
  Sz: TSize;
  Dist: array[1..3] of Integer;

function Brightness(const P: TPixel): Integer;
begin
  Brightness := (P.R * P.R + P.G * P.G + P.B * P.B) div 3;
end;

function Area(const S: TSize): LongInt;
begin
  Area := S.W * S.H;
end;

function ByteDiff(A, B: Byte): Integer;
begin
  ByteDiff := A - B;
end;

begin
  B1 := 17; B2 := 20; W1 := 1000; W2 := 3000;
  S1 := -100; S2 := 100; M1 := 30000; M2 := -30000;
  I := B1 - B2; Write(I, ' '); I := B1 * B2; Write(I, ' '); I := -B1; Write(I, ' ');
  I := B1 shl B1; Write(I, ' '); I := B2 div B1; Write(I, ' '); I := B2 mod B1; WriteLn(I);
  I := W1 - W2; Write(I, ' '); I := W1 * W2; Write(I, ' '); I := -W1; Write(I, ' ');
  I := W1 shl B1; Write(I, ' '); I := W2 div W1; WriteLn(I);
  I := S1 - S2; Write(I, ' '); I := S1 * S2; Write(I, ' '); I := -S1; Write(I, ' ');
  I := S1 + S1 + S2; WriteLn(I);
  I := M1 - M2; Write(I, ' '); I := M1 * M2; Write(I, ' '); I := M1 + M1; Write(I, ' ');
  I := M2 - M1; WriteLn(I);
  WriteLn(B1 - B2, ' ', B1 * B2, ' ', W1 - W2, ' ', W1 * W2, ' ', S1 - S2, ' ', M1 * M2);
  if B1 - B2 < 0 then WriteLn('negative') else WriteLn('not negative');
  if W1 * W2 > 65535 then WriteLn('big') else WriteLn('small');
  I := (B1 - B2) * (B2 - B1); WriteLn(I);
  I := Abs(B1 - B2); WriteLn(I);
  { the bit operations keep their operands' values }
  WriteLn(B1 and B2, ' ', B1 or B2, ' ', B1 xor B2, ' ', W1 and W2, ' ', S1 and S2, ' ', S1 xor S2);
  { a byte result stored back into a byte wraps as before }
  B1 := B1 - B2; WriteLn(B1);
  B1 := 17;
  W1 := W1 * W2; WriteLn(W1);
  W1 := 1000;
  P.R := 200; P.G := 100; P.B := 50;
  Q.R := 10; Q.G := 250; Q.B := 50;
  WriteLn('brightness ', Brightness(P), ' ', Brightness(Q));
  Dist[1] := P.R - Q.R; Dist[2] := P.G - Q.G; Dist[3] := P.B - Q.B;
  WriteLn('dist ', Dist[1], ' ', Dist[2], ' ', Dist[3], ' sq ',
    Dist[1] * Dist[1] + Dist[2] * Dist[2] + Dist[3] * Dist[3]);
  L := (P.R - Q.R) * (P.R - Q.R) + (P.G - Q.G) * (P.G - Q.G);
  WriteLn('direct sq ', L);
  Sz.W := 640; Sz.H := 480;
  WriteLn('area ', Area(Sz), ' ', Sz.W * Sz.H div 1000);
  WriteLn('bytediff ', ByteDiff(3, 250), ' ', ByteDiff(250, 3));
  case B1 - B2 of
    -3: WriteLn('case -3');
    253: WriteLn('case 253');
  else
    WriteLn('case else');
  end;
  I := 0;
  while B1 - I > B2 - 10 do Inc(I);
  WriteLn('loop ', I);
end.
