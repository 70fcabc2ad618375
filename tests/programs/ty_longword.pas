{ LongWord and Cardinal: unsigned 32-bit integers over their whole range.
  The hash wraps around 2^32: expected output from the other compiler
  without its range checks. }
program ty_longword;

const
  Big = 4000000000;
  Mask: LongWord = $FFFFFFFF;
  Table: array[1..3] of Cardinal = (1, 3000000000, 4294967295);

var
  a, b, c: LongWord;
  k: Cardinal;
  i: Integer;
  r: Real;
  s: string;
  hash: LongWord;

function Half(x: LongWord): LongWord;
begin
  Half := x div 2;
end;

procedure Show(const name: string; x: LongWord);
begin
  WriteLn(name, ' = ', x);
end;

begin
  a := Big;
  b := 3;
  Show('a', a);
  WriteLn(a div b, ' ', a mod b, ' ', a div 7, ' ', a mod 7);
  WriteLn(a div 16, ' ', a mod 16, ' ', a shr 4, ' ', a shl 1);
  WriteLn(a > b, ' ', a > 2147483647, ' ', b < a, ' ', a = 4000000000, ' ', a >= Big);
  c := 2147483648;
  WriteLn(c > 2147483647, ' ', c < a, ' ', c - 1, ' ', c + c - 1);
  r := a;
  WriteLn(r:0:1, ' ', a / 2:0:1, ' ', a * 1.0 + c:0:0);
  Str(a, s);
  WriteLn(s, ' ', Length(s));
  Str(a:12, s);
  WriteLn('[', s, ']');
  WriteLn('[', a:12, ']', '[', c:3, ']');
  k := 4294967295;
  WriteLn(k, ' ', k - 1, ' ', k - 4294967295, ' ', k div 65536, ' ', k mod 65536);
  WriteLn(High(LongWord), ' ', Low(LongWord), ' ', High(Cardinal), ' ', High(LongWord) div 2);
  WriteLn(SizeOf(LongWord), ' ', SizeOf(Cardinal), ' ', SizeOf(k));
  WriteLn(Mask, ' ', Mask xor $0F0F0F0F, ' ', Mask and $80000000, ' ', not Mask);
  for i := 1 to 3 do Write(Table[i], ' ');
  WriteLn;
  WriteLn(Half(a), ' ', Half(4294967295), ' ', Half(Table[3]));
  { a multiplicative hash that wraps around 2^32 }
  hash := 2166136261;
  for i := 1 to 10 do
    hash := (hash xor LongWord(i)) * 16777619;
  WriteLn(hash, ' ', hash mod 1000, ' ', hash div 1000000);
  { a loop over the upper half }
  b := 0;
  for a := 4294967290 to 4294967294 do b := b + (a mod 10);
  WriteLn(b);
  a := 4294967295;
  if a > 0 then WriteLn('positive');
  if a > c then WriteLn('above');
  b := 100;
  WriteLn(a - b, ' ', (a - b) div 10, ' ', Succ(b), ' ', Pred(a));
  r := 3000000000.0;
  a := Trunc(r / 2);
  WriteLn(a);
  a := 3000000000;
  r := a + 1;
  WriteLn(r:0:0, ' ', a + b:0, ' ', a - 1 > 2147483647);
  Val('4294967295', a, i);
  WriteLn(a, ' ', i);
  Val('$FFFFFFFE', a, i);
  WriteLn(a, ' ', i);
  ReadLn(a); ReadLn(b);
  WriteLn(a, ' ', b, ' ', a > b);
  for i := 1 to 3 do
    case Table[i] of
      0..10: WriteLn('small');
      2147483648..3500000000: WriteLn('upper half');
      4294967295: WriteLn('top');
    else WriteLn('other');
    end;
  WriteLn(Ord(Table[2]) > 0, ' ', LongInt(Table[2]), ' ', LongWord(-1));
  { beside a value that may be negative a LongWord compares by value }
  a := 3000000000; i := -1;
  WriteLn(i < a, ' ', a > i, ' ', a = i, ' ', a > -1, ' ', a < 3000000001);
  { FOR: the limit is taken as a value of the control variable's type }
  c := 0; i := 1;
  for a := 1 to i - 1 do c := c + 1;
  i := 3;
  for a := 1 to i do c := c + 10;
  for i := -1 to a do c := c + 100;
  WriteLn(c, ' ', a);
end.
