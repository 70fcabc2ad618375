program FillLoops;
{ FOR loops that set a range of array elements to one constant: byte,
  boolean, char, word, longint, enumeration, subrange and pointer elements,
  whole and partial ranges, TO and DOWNTO, global, local and VAR parameter
  arrays, byte and enumeration control variables; the control variable's
  value afterwards, and loops that do not qualify (empty ranges, another
  index, two statements) next to them. }
type
  Colour = (Red, Green, Blue);
  TBytes = array[1..12] of Byte;
var
  flags: array[0..20] of Boolean;
  bytes: TBytes;
  chars: array['a'..'j'] of Char;
  words: array[-3..3] of Word;
  longs: array[1..6] of Longint;
  colours: array[1..5] of Colour;
  small: array[0..7] of 0..100;
  ptrs: array[1..3] of ^Longint;
  all: array[Byte] of Byte;
  perColour: array[Colour] of Longint;
  i, n: Longint;
  b: Byte;
  c: Char;
  e: Colour;

procedure ShowBytes(const x: TBytes);
var
  k: Longint;
begin
  for k := 1 to 12 do Write(x[k], ' ');
  WriteLn;
end;

procedure FillVar(var x: TBytes; v: Byte);
var
  k: Longint;
begin
  for k := 3 to 10 do x[k] := 200;
  x[1] := v;
  WriteLn('var k ', k);
end;

procedure FillLocal;
var
  loc: array[1..9] of Longint;
  k, s: Longint;
begin
  for k := 1 to 9 do loc[k] := k;
  for k := 2 to 8 do loc[k] := -7;
  s := 0;
  for k := 1 to 9 do s := s * 3 + loc[k];
  WriteLn('local ', s, ' ', k);
end;

begin
  for i := 0 to 20 do flags[i] := True;
  WriteLn('flags i ', i);
  for i := 5 to 9 do flags[i] := False;
  for i := 20 downto 18 do flags[i] := False;
  for i := 0 to 20 do Write(Ord(flags[i]));
  WriteLn(' ', i);
  for i := 1 to 12 do bytes[i] := 255;
  for i := 12 downto 12 do bytes[i] := 0;
  ShowBytes(bytes);
  FillVar(bytes, 9);
  ShowBytes(bytes);
  for c := 'a' to 'j' do chars[c] := '*';
  for c := 'j' downto 'e' do chars[c] := c;
  for c := 'c' to 'd' do chars[c] := '-';
  for c := 'a' to 'j' do Write(chars[c]);
  WriteLn(' ', c);
  for i := -3 to 3 do words[i] := 65535;
  for i := -1 to 1 do words[i] := 1;
  for i := -3 to 3 do Write(words[i], ' ');
  WriteLn(i);
  for i := 1 to 6 do longs[i] := -2147483647 - 1;
  for i := 2 to 3 do longs[i] := 2147483647;
  for i := 1 to 6 do Write(longs[i], ' ');
  WriteLn;
  for i := 1 to 5 do colours[i] := Blue;
  for i := 2 to 3 do colours[i] := Green;
  for i := 1 to 5 do Write(Ord(colours[i]));
  WriteLn;
  for e := Red to Blue do perColour[e] := 42;
  for e := Blue downto Green do perColour[e] := -1;
  WriteLn(perColour[Red], ' ', perColour[Green], ' ', perColour[Blue], ' ', Ord(e));
  for i := 0 to 7 do small[i] := 100;
  for i := 0 to 7 do Write(small[i], ' ');
  WriteLn;
  New(ptrs[2]);
  ptrs[2]^ := 5;
  Dispose(ptrs[2]);
  for i := 1 to 3 do ptrs[i] := nil;
  for i := 1 to 3 do Write(Ord(ptrs[i] = nil));
  WriteLn;
  for b := 0 to 255 do all[b] := 7;
  for b := 255 downto 250 do all[b] := 1;
  n := 0;
  for i := 0 to 255 do n := n + all[i];
  WriteLn('all ', n, ' ', b);
  FillLocal;
  { not filled: an empty range, another index, two statements }
  i := 77;
  for i := 5 to 4 do flags[i] := True;
  WriteLn('empty ', Ord(flags[5]));
  n := 3;
  for i := 1 to 6 do longs[n] := i;
  for i := 1 to 6 do begin longs[i] := 4; n := n + i end;
  for i := 1 to 6 do Write(longs[i], ' ');
  WriteLn(n);
end.
