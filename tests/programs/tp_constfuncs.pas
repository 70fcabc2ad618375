program tp_constfuncs;
{ Odd, Abs, Sqr, Lo, Hi, Swap, Trunc and Round of constants in constant
  declarations, bounds and case labels, and the same calls in statements.
  Expected output checked by hand: Integer is 32 bits here (SizeOf, Hi, Lo
  and Swap of -2) and Round takes halves away from zero. }
const
  Width = 10;
  Even = not Odd(Width);
  Span = Abs(-Width) + Sqr(3);
  Code = $1234;
  LowByte = Lo(Code);
  HighByte = Hi(Code);
  Swapped = Swap(Code);
  Cells = Trunc(Width * 2.75);
  Rounded = Round(7.5) + Round(-2.5) + Round(2.5);
  Area = Sqr(1.5) * Abs(-2.0);
  Limit = Abs(-3);
type
  TRow = array[1..Sqr(Limit)] of Integer;
  TBand = -Limit..Limit;
var
  Row: TRow;
  B: TBand;
  I, N: Integer;
  R: Real;
begin
  WriteLn(Even, ' ', Span, ' ', LowByte, ' ', HighByte, ' ', Swapped, ' ', Cells, ' ', Rounded);
  WriteLn(Area:0:3, ' ', High(TRow), ' ', Low(TBand), ' ', SizeOf(TRow));
  for I := 1 to High(TRow) do Row[I] := Sqr(I) - Abs(I - 5);
  for I := 1 to High(TRow) do Write(Row[I], ' ');
  WriteLn;
  for I := 0 to 12 do
    case I of
      0..Limit: Write('s');
      Sqr(Limit)..Span: Write('L');
      Lo(Code) div 8: Write('6');
    else Write('.');
    end;
  WriteLn;
  B := -Limit;
  WriteLn(B, ' ', Odd(B), ' ', Odd(-7), ' ', Abs(-7), ' ', Sqr(-7), ' ', Hi(B + 1), ' ', Lo(B + 1), ' ', Swap(B + 1));
  WriteLn(Trunc(-7.9), ' ', Round(-7.5), ' ', Round(0.49), ' ', Abs(-0.25):0:2, ' ', Sqr(-0.5):0:3);
  N := 9; R := -1.25;
  WriteLn(Odd(N), ' ', Abs(N - 20), ' ', Sqr(N), ' ', Trunc(R * 10), ' ', Round(R), ' ', Abs(R):0:2);
end.
