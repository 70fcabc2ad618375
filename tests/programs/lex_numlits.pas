{ Real literals in every form: signed and unsigned exponents, with and
  without a fraction, in constants, typed constants and expressions; hex
  and character constants; integers at their limits. }
program lex_numlits;

const
  A = 1.5E+2;
  B = 123E+2;
  C = 1e-3;
  D = 2.5E-10;
  E = 1E5;
  F = 6.02e+23;
  G = 1e3-2;          { 998: the minus is no part of the number }
  H = 2.5e+1+0.5;     { 25.5 }
  Big = 1.7E+308;
  Tiny = 4.9e-324;
  MaxI = 2147483647;
  MinI = -2147483647 - 1;
  MinL = -2147483648;
  Huge = 4294967296;
  HexMax = $7FFFFFFF;
  HexMask = $FF;
  Lower = $ff;
  CA = #$41;
  CZero = #0;
  CNum = #65#66#$43;
  Mixed = 'x'#9'y';

type
  TScale = record
    Name: string[10];
    Factor: real;
  end;

const
  Scales: array[1..4] of TScale = (
    (Name: 'kilo'; Factor: 1E+3),
    (Name: 'mega'; Factor: 1.0E+6),
    (Name: 'milli'; Factor: 1e-3),
    (Name: 'micro'; Factor: 1.0E-6));
  Ratio: real = 2.5E+0;
  Third: double = 0.333333333333E+0;

var
  x, y: real;
  i: longint;
  k: integer;

begin
  writeln(A:0:2, ' ', B:0:2, ' ', C:0:4, ' ', E:0:1, ' ', G:0:1, ' ', H:0:2);
  writeln(D * 1E10:0:3, ' ', F / 1e+23:0:2);
  writeln(Big / 1E+300:0:3, ' ', Tiny > 0);
  for k := 1 to 4 do
    writeln(Scales[k].Name:6, Scales[k].Factor * 1000:14:6);
  writeln(Ratio:0:2, ' ', Third:0:6);
  x := 1.5E+2 + 2e+1 - 1.E2;
  writeln(x:0:3);
  y := 3E0 * 2.0e-0;
  writeln(y:0:3);
  x := 0.0;
  for k := 1 to 10 do x := x + 1e-1;
  writeln(x:0:6, ' ', abs(x - 1.0) < 1E-9);
  i := MaxI; writeln(i);
  i := MinI; writeln(i);
  i := HexMax; writeln(i, ' ', HexMask, ' ', Lower);
  i := -$7FFFFFFF; writeln(i);
  writeln(CA, ' ', ord(CZero), ' ', CNum, ' ', length(Mixed), ' ', ord(Mixed[2]));
  writeln(ord(#$7F), ' ', ord(#255), ' ', ord(#$0D));
  writeln(MaxI div 2, ' ', MinI div 2, ' ', MaxI mod 10);
  i := -2147483648;
  writeln(i, ' ', MinL, ' ', i = MinI, ' ', MinL + 1);
  x := Huge;
  writeln(x:0:0, ' ', Huge / 2:0:0, ' ', 3000000000 + x:0:0);
end.
