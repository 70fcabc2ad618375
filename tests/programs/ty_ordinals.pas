{ Typed constants of every kind (arrays of records, nested arrays, sets,
  arrays indexed by enumerations and booleans), Low/High/Succ/Pred/Ord/Chr on
  every ordinal type, casts between ordinals, and SizeOf of every kind of
  type. Expected output from the other compiler, with the sizes of the
  32-bit layout (no record alignment, 4-byte enumerations and pointers,
  512-byte Text) set by hand. }
program ty_ordinals;
type
  Color = (Red, Green, Blue, Yellow);
  Sub = Green..Yellow;
  Digit = '0'..'9';
  Small = -3..3;
  Rec = record a: Integer; b: array[1..3] of Char; c: Color end;
const
  Tab: array[1..3] of Rec = ((a: 1; b: 'xyz'; c: Red), (a: 2; b: 'abc'; c: Blue), (a: -3; b: '   '; c: Yellow));
  Mat: array[1..2, 1..3] of Integer = ((1, 2, 3), (4, 5, 6));
  CS: set of Char = ['a'..'f', 'x'];
  ES: set of Color = [Green, Yellow];
  Names: array[Color] of string[6] = ('red', 'green', 'blue', 'yellow');
  R: Real = 2.5;
  Ch: Char = 'Q';
  B: Boolean = True;
  BA: array[Boolean] of Integer = (10, 20);
  P: Pointer = nil;
  Str5: string[5] = 'hello';
  CA: array[0..4] of Char = 'abcde';
var c: Color; s: Sub; d: Digit; sm: Small; i: Integer; ch2: Char; bb: Boolean; w: Word;
begin
  for i := 1 to 3 do WriteLn(Tab[i].a, ' ', Tab[i].b, ' ', Ord(Tab[i].c), ' ', Names[Tab[i].c]);
  for i := 1 to 2 do WriteLn(Mat[i, 1] + Mat[i, 2] + Mat[i, 3]);
  for ch2 := 'a' to 'z' do if ch2 in CS then Write(ch2); WriteLn;
  for c := Red to Yellow do if c in ES then Write(Names[c], ' '); WriteLn;
  WriteLn(R:0:2, ' ', Ch, ' ', B, ' ', BA[False], BA[True], ' ', P = nil, ' ', Str5, ' ', CA[2]);
  WriteLn(Ord(Low(Color)), Ord(High(Color)), ' ', Ord(Low(Sub)), Ord(High(Sub)), ' ', Low(Digit), High(Digit), ' ', Low(Small), High(Small));
  WriteLn(Low(Integer), ' ', High(Integer), ' ', Low(Byte), ' ', High(Byte), ' ', Low(ShortInt), ' ', High(Word), ' ', Low(SmallInt));
  WriteLn(Ord(Low(Char)), ' ', Ord(High(Char)), ' ', Low(Boolean), ' ', High(Boolean));
  WriteLn(Ord(Succ(Red)), Ord(Pred(Yellow)), ' ', Succ('a'), Pred('b'), ' ', Succ(False), ' ', Pred(10), Succ(-1));
  s := Blue; WriteLn(Ord(s), ' ', Ord(Succ(s)));
  d := '5'; WriteLn(Ord(d) - Ord('0'), ' ', Succ(d));
  sm := -3; WriteLn(sm, ' ', Succ(sm), ' ', Pred(Succ(sm)), ' ', Ord(sm));
  WriteLn(Chr(65), Chr(Ord('a') + 1), ' ', Ord(Chr(200)), ' ', Ord(True), ' ', Ord('A'));
  c := Color(2); WriteLn(Ord(c)); i := Ord(c) + 1; c := Color(i); WriteLn(Ord(c));
  bb := Boolean(1); WriteLn(bb);
  ch2 := Char(66); WriteLn(ch2);
  w := Word('A'); WriteLn(w);
  WriteLn(SizeOf(Color), ' ', SizeOf(Sub), ' ', SizeOf(Digit), ' ', SizeOf(Small), ' ', SizeOf(Rec), ' ', SizeOf(Tab));
  WriteLn(SizeOf(Boolean), ' ', SizeOf(Char), ' ', SizeOf(Byte), ' ', SizeOf(ShortInt), ' ', SizeOf(Word), ' ', SizeOf(SmallInt), ' ', SizeOf(LongInt));
  WriteLn(SizeOf(Real), ' ', SizeOf(Single), ' ', SizeOf(Double), ' ', SizeOf(Extended), ' ', SizeOf(Pointer), ' ', SizeOf(Str5));
  WriteLn(SizeOf(string), ' ', SizeOf(string[20]), ' ', SizeOf(CS), ' ', SizeOf(ES), ' ', SizeOf(Names), ' ', SizeOf(Mat), ' ', SizeOf(Text), ' ', SizeOf(c));
end.
