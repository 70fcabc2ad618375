program AlgBits;
{$IFDEF FPC}{$Q-}{$R-}{$ENDIF}
{ Bit manipulation and integer edge cases: shifts, masks, popcount,
  wraparound of byte/word/shortint/smallint/longint, div and mod with signs. }
const
  MinInt = -MaxInt - 1;
  Masks: array[0..3] of LongInt = ($FF, $FF00, $FF0000, $7F000000);
  Names: array[Boolean] of string[5] = ('no', 'yes');
var
  I, J, K: Integer;
  L: LongInt;
  B: Byte;
  W: Word;
  SI: ShortInt;
  SM: SmallInt;
  X, Y: LongInt;

function PopCount(V: LongInt): Integer;
var
  N: Integer;
begin
  N := 0;
  while V <> 0 do
  begin
    V := V and (V - 1);
    Inc(N);
  end;
  PopCount := N;
end;

function Bin(V: LongInt; Digits: Integer): string;
var
  S: string;
  I: Integer;
begin
  S := '';
  for I := Digits - 1 downto 0 do
    if (V shr I) and 1 = 1 then S := S + '1' else S := S + '0';
  Bin := S;
end;

function Hex(V: LongInt): string;
const
  Digits: string[16] = '0123456789ABCDEF';
var
  S: string;
  I: Integer;
begin
  S := '';
  for I := 7 downto 0 do
    S := S + Digits[((V shr (I * 4)) and $F) + 1];
  Hex := S;
end;

function ReverseBits(V: LongInt): LongInt;
var
  R: LongInt;
  I: Integer;
begin
  R := 0;
  for I := 0 to 31 do
  begin
    R := (R shl 1) or (V and 1);
    V := V shr 1;
  end;
  ReverseBits := R;
end;

function RotL(V: LongInt; N: Integer): LongInt;
begin
  RotL := (V shl N) or (V shr (32 - N));
end;

function Gray(V: Integer): Integer;
begin
  Gray := V xor (V shr 1);
end;

function LowestBit(V: LongInt): LongInt;
begin
  LowestBit := V and -V;
end;

function IsPow2(V: LongInt): Boolean;
begin
  IsPow2 := (V > 0) and ((V and (V - 1)) = 0);
end;

procedure DivMod(A, B: Integer);
begin
  WriteLn(A:6, ' div ', B:3, ' = ', A div B:5, '   ', A:6, ' mod ', B:3, ' = ', A mod B:4);
end;

begin
  WriteLn('MaxInt=', MaxInt, ' MinInt=', MinInt);
  L := MaxInt;
  L := L + 1;
  WriteLn('MaxInt+1 wraps to ', L);
  L := MinInt;
  L := L - 1;
  WriteLn('MinInt-1 wraps to ', L);
  X := MinInt;
  Y := -X;
  WriteLn('-MinInt = ', Y, ' abs(MinInt+1) = ', Abs(X + 1));
  X := 65536;
  Y := X * X;
  L := 46341;
  L := L * L;
  WriteLn('65536*65536 = ', Y, ' 46341*46341 = ', L);
  for I := 0 to 3 do
    WriteLn('mask ', I, ' ', Hex(Masks[I]), ' pop ', PopCount(Masks[I]));
  WriteLn('pop(-1)=', PopCount(-1), ' pop(MinInt)=', PopCount(MinInt));
  WriteLn('bin 37 = ', Bin(37, 8), ' bin -1 = ', Bin(-1, 12));
  WriteLn('hex -2 = ', Hex(-2), ' hex MinInt = ', Hex(MinInt));
  WriteLn('rev 1 = ', Hex(ReverseBits(1)), ' rev $F0 = ', Hex(ReverseBits($F0)));
  WriteLn('rotl $80000001 by 1 = ', Hex(RotL(LongInt($80000001), 1)));
  WriteLn('rotl $12345678 by 8 = ', Hex(RotL($12345678, 8)));
  Write('gray:');
  for I := 0 to 15 do Write(' ', Bin(Gray(I), 4));
  WriteLn;
  WriteLn('lowest bit of 96 = ', LowestBit(96), ', of MinInt = ', LowestBit(MinInt));
  for I := -2 to 9 do Write(' ', Names[IsPow2(I)]);
  WriteLn;
  { shifts }
  L := 1;
  for I := 0 to 31 do
    if I mod 5 = 0 then WriteLn('1 shl ', I:2, ' = ', L shl I);
  L := -256;
  WriteLn('-256 shr 4 = ', L shr 4, ' -256 shr 28 = ', L shr 28);
  WriteLn('not 0 = ', not 0, ' not 255 = ', not 255, ' not MinInt = ', not MinInt);
  I := $5A5A; J := $0FF0;
  WriteLn('and ', I and J, ' or ', I or J, ' xor ', I xor J, ' andnot ', I and not J);
  { byte/word wraparound }
  B := 250;
  for I := 1 to 10 do B := B + 1;
  WriteLn('byte 250+10 = ', B);
  B := 3;
  B := B - 5;
  WriteLn('byte 3-5 = ', B);
  B := 200;
  B := B * 2;
  WriteLn('byte 200*2 = ', B);
  W := 65535;
  W := W + 2;
  WriteLn('word 65535+2 = ', W);
  W := 0;
  Dec(W);
  WriteLn('word 0-1 = ', W);
  W := 300;
  B := W;
  WriteLn('byte(300) = ', B, ' lo(300)= ', 300 and $FF, ' hi(300) = ', (300 shr 8) and $FF);
  SI := 127;
  Inc(SI);
  WriteLn('shortint 127+1 = ', SI);
  SI := -128;
  SI := SI - 1;
  WriteLn('shortint -128-1 = ', SI);
  SM := 32767;
  SM := SM + 1;
  WriteLn('smallint 32767+1 = ', SM);
  SM := -1;
  W := SM;
  WriteLn('word(-1 smallint) = ', W);
  B := 255;
  SI := ShortInt(B);
  WriteLn('shortint(255) = ', SI, ' byte(-1) = ', Byte(SI));
  I := B + B;
  WriteLn('byte+byte in integer = ', I);
  J := SI * 1000;
  WriteLn('shortint*1000 = ', J);
  { div / mod with negatives }
  DivMod(7, 2); DivMod(-7, 2); DivMod(7, -2); DivMod(-7, -2);
  DivMod(0, 5); DivMod(-1, 5); DivMod(MaxInt, 10); DivMod(MinInt, 10);
  DivMod(MinInt, MaxInt); DivMod(-100, 7);
  X := -17;
  WriteLn('-17 div 4 = ', X div 4, ' -17 mod 4 = ', X mod 4, ' -17 shr 2 (logical) = ', X shr 2);
  WriteLn('-17 div 8 = ', X div 8, ' -17 mod 8 = ', X mod 8, ' -17 div 1 = ', X div 1);
  WriteLn('odd(-3) = ', Odd(-3), ' odd(MinInt) = ', Odd(MinInt));
  { xor swap and checksum }
  X := 123456789; Y := -987654321;
  X := X xor Y; Y := X xor Y; X := X xor Y;
  WriteLn('swapped ', X, ' ', Y);
  L := 0;
  for I := 1 to 1000 do
    L := (L shl 5) xor (L shr 27) xor I;
  WriteLn('hash = ', L);
  K := 0;
  for I := 0 to 255 do
    for J := 0 to 7 do
      if (I and (1 shl J)) <> 0 then Inc(K);
  WriteLn('total bits 0..255 = ', K);
  L := 1;
  for I := 1 to 40 do L := L * 3;
  WriteLn('3^40 mod 2^32 = ', L);
end.
