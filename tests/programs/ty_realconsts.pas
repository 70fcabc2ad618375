{ Typed constants of every real type: their stored bytes are those of the
  type (4 for Single, 8 for Double and Real, 10 for Extended), alone, in
  arrays and in records. Expected output from the other compiler, the size
  of the record (22 bytes, fields without gaps) set by hand. }
program ty_realconsts;

type
  TSample = record
    Weight: Single;
    Height: Extended;
    Ratio: Double;
  end;

const
  Half: Single = 0.5;
  Third: Single = 1 / 3;
  Huge: Extended = 1.5e300;
  Tiny: Extended = -2.5e-300;
  Quarter: Double = 0.25;
  Price: Real = 19.99;
  Steps: array[1..4] of Single = (0.1, 0.2, 0.4, 0.8);
  Levels: array[0..2] of Extended = (1000000.125, -3.75, 0);
  Sample: TSample = (Weight: 72.5; Height: 1.85; Ratio: 0.618);
  Samples: array[1..2] of TSample = ((Weight: 1; Height: 2; Ratio: 3), (Weight: -4; Height: -5; Ratio: -6));
  Whole: Single = 3;

var
  s: Single;
  e: Extended;
  i: Integer;
  sum: Double;

begin
  WriteLn(Half:0:4, ' ', Third:0:6, ' ', Quarter:0:4, ' ', Price:0:2, ' ', Whole:0:1);
  WriteLn(Huge / 1e299:0:3, ' ', Tiny * 1e300:0:3, ' ', Huge > 1e300, ' ', Tiny < 0);
  sum := 0;
  for i := 1 to 4 do sum := sum + Steps[i];
  WriteLn(sum:0:5);
  for i := 0 to 2 do Write(Levels[i]:0:3, ' ');
  WriteLn;
  WriteLn(Sample.Weight:0:2, ' ', Sample.Height:0:3, ' ', Sample.Ratio:0:3);
  for i := 1 to 2 do
    WriteLn(Samples[i].Weight + Samples[i].Height + Samples[i].Ratio:0:1);
  s := Third; e := Huge;
  WriteLn(s * 3:0:5, ' ', e / 3e299:0:2);
  s := Steps[3] + Half;
  WriteLn(s:0:3, ' ', SizeOf(Half), ' ', SizeOf(Huge), ' ', SizeOf(Sample));
end.
