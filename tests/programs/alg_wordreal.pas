program AlgWordReal;
{ Statistics over Word and Byte samples in real arithmetic, and one routine
  with sixteen parameters of mixed types (records of odd sizes, arrays and
  sets by value, Single, Extended, Word, ShortInt, strings). }
type
  R3 = record A, B, C: Char; end;
  R5 = record W: Word; B: Byte; V: Word; end;
  R7 = record S: string[6]; end;
  TArr3 = array[1..3] of Byte;
  TSet = set of Char;
  TSmallSet = set of 0..15;
  TSample = record
    Id: Byte;
    Reading: Word;
    Weight: Word;
  end;
var
  X3: R3; X5: R5; X7: R7; AR: TArr3; ST: TSet; SS: TSmallSet;
  S1: Single; E1: Extended; D1: Real;
  Samples: array[1..12] of TSample;
  Levels: array[0..7] of Word;
  I: Integer;
  W: Word;
  Mean, Variance, WMean, Total, Scale: Real;

function Many(P1: R3; P2: Byte; P3: R5; P4: Char; P5: R7; P6: Boolean; P7: TArr3;
  P8: Single; P9: TSet; P10: Extended; P11: Word; P12: TSmallSet; P13: Real;
  P14: ShortInt; P15: string; P16: LongInt): Real;
var
  T: Real;
  C: Char;
  I: Integer;
begin
  T := Ord(P1.A) + Ord(P1.B) * 2 + Ord(P1.C) * 3 + P2;
  T := T + P3.W + P3.B * 10 + P3.V * 100 + Ord(P4);
  T := T + Length(P5.S) * 1000 + Ord(P5.S[1]);
  if P6 then T := T + 0.5;
  T := T + P7[1] + P7[2] * 2 + P7[3] * 3;
  T := T + P8 * 4 + P10 * 8 + P11 + P13 * 16 + P14 + Length(P15) + P16;
  for C := 'a' to 'z' do if C in P9 then T := T + 1;
  for I := 0 to 15 do if I in P12 then T := T + I * 0.01;
  P1.A := 'z'; P3.W := 0; P5.S := ''; P7[1] := 0;
  Many := T;
end;


function WordToReal(V: Word): Real;
begin
  WordToReal := V;
end;

function Ratio(A, B: Word): Real;
begin
  Ratio := A / B;
end;

begin
  X3.A := 'a'; X3.B := 'b'; X3.C := 'c';
  X5.W := 40000; X5.B := 7; X5.V := 65535;
  X7.S := 'hello';
  AR[1] := 1; AR[2] := 2; AR[3] := 3;
  ST := ['a', 'e', 'i', 'o', 'u'];
  SS := [1, 3, 15];
  S1 := 1.25; E1 := 2.5; D1 := 0.0625;
  WriteLn(Many(X3, 200, X5, 'Z', X7, True, AR, S1, ST, E1, 60000, SS, D1, -100, 'abcdef', 123456):0:4);
  WriteLn(X3.A, X5.W, X7.S, AR[1]);
  WriteLn(Many(X3, 0, X5, #0, X7, False, AR, -S1, [], -E1, 0, [], -D1, 127, '', -123456):0:4);
  for I := 1 to 12 do
    with Samples[I] do
    begin
      Id := I;
      Reading := 30000 + I * 2777;
      Weight := (I * 9973) mod 65536;
    end;
  Total := 0;
  for I := 1 to 12 do Total := Total + Samples[I].Reading;
  Mean := Total / 12;
  Variance := 0;
  for I := 1 to 12 do Variance := Variance + Sqr(Samples[I].Reading - Mean);
  Variance := Variance / 12;
  WMean := 0;
  Total := 0;
  for I := 1 to 12 do
  begin
    WMean := WMean + Samples[I].Reading * 1.0 * Samples[I].Weight;
    Total := Total + Samples[I].Weight;
  end;
  WriteLn('mean ', Mean:0:3, ' sd ', Sqrt(Variance):0:3, ' weighted ', WMean / Total:0:3,
    ' weights ', Total:0:0);
  for I := 0 to 7 do Levels[I] := 65535 - I * 9000;
  for I := 0 to 7 do
  begin
    W := Levels[I];
    Scale := W;
    Write(Scale / 65535:6:3, ' ', Sqrt(Levels[I]):7:2, ' ', WordToReal(Levels[I]):7:0);
    WriteLn(' ', Ratio(Levels[I], Levels[7]):0:4, ' ', Round(Levels[I] / 100), ' ', Trunc(Levels[I] * 0.5));
  end;
  W := 65535;
  Scale := W + 0.5;
  WriteLn(Scale:0:1, ' ', W * 2.0:0:1, ' ', -W:0, ' ', (W + 1.0) / 2:0:1);
end.
