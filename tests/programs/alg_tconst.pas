program AlgTConst;
{ Global and local typed constants of every kind: multi-dimensional arrays,
  arrays of records, strings, sets, reals, enumeration-indexed arrays;
  local ones keep their values between calls, also in recursion. }
type
  TPt = record X, Y: Integer; Tag: Char; end;
  TColor = (cRed, cGreen, cBlue);
const
  Grid: array[1..3, 1..4] of Byte = ((1, 2, 3, 4), (5, 6, 7, 8), (9, 10, 11, 12));
  Pts: array[0..2] of TPt = ((X: 1; Y: 2; Tag: 'a'), (X: -3; Y: 4; Tag: 'b'), (X: 5; Y: -6; Tag: 'c'));
  Title: string[20] = 'typed';
  Vowels: set of Char = ['a', 'e', 'i', 'o', 'u'];
  Warm: set of TColor = [cRed];
  Pal: array[1..2] of set of TColor = ([cRed, cBlue], []);
  Weights: array[TColor] of Real = (0.299, 0.587, 0.114);
  Flags: array[Boolean] of Integer = (-1, 1);
  Neg: Integer = -MaxInt - 1;
  Expr: LongInt = (1 shl 20) + 3 * 7;
  Ch: Char = 'Q';
  Pi2: Real = 3.14159 * 2;
  Mat: array[0..1, 0..1] of Real = ((1.5, -2.5), (0.25, 4));

function Counter(Reset: Boolean): Integer;
const
  Hits: array[1..3] of Integer = (0, 0, 0);
  Round: Integer = 1;
begin
  if Reset then begin Round := Round mod 3 + 1; Hits[Round] := 0; end;
  Inc(Hits[Round], Round);
  Counter := Hits[1] * 100 + Hits[2] * 10 + Hits[3];
end;

function Depth(N: Integer): Integer;
const
  MaxSeen: Integer = 0;
  Path: string[30] = '';
begin
  if N > MaxSeen then MaxSeen := N;
  Path := Path + Chr(48 + N mod 10);
  if N < 7 then Depth := Depth(N + 1) + 1 else Depth := MaxSeen;
end;

var I, J, S: Integer; R: Real;
begin
  S := 0;
  for I := 1 to 3 do for J := 1 to 4 do S := S + Grid[I, J] * I;
  WriteLn(S, ' ', Grid[2][3]);
  for I := 0 to 2 do Write(Pts[I].Tag, Pts[I].X * Pts[I].Y, ' ');
  WriteLn;
  Title := Title + ' constant';
  WriteLn(Title, ' ', Length(Title), ' ', 'e' in Vowels, ' ', 'y' in Vowels, ' ', cRed in Warm,
    ' ', cBlue in Pal[1], ' ', cBlue in Pal[2], ' ', cGreen in Pal[1] + Warm);
  Vowels := Vowels + ['y'];
  WriteLn('y' in Vowels);
  R := 0;
  R := Weights[cRed] * 255 + Weights[cGreen] * 128 + Weights[cBlue] * 64;
  WriteLn(R:0:3, ' ', Flags[False], Flags[True], ' ', Neg, ' ', Expr, ' ', Ch, ' ', Pi2:0:5);
  WriteLn(Mat[0, 0] * Mat[1, 1] - Mat[0, 1] * Mat[1, 0]:0:4);
  for I := 1 to 7 do Write(Counter(I mod 3 = 0), ' ');
  WriteLn;
  WriteLn(Depth(1), ' ', Depth(5));
  Pts[1].X := 100; Grid[3, 4] := 200;
  WriteLn(Pts[1].X + Grid[3, 4]);
end.
