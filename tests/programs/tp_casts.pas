program Casts;
{ Value typecasts between ordinal types: narrowing constants and
  variables to Byte, ShortInt, Word and SmallInt, enumerations to and
  from integers, Char and Boolean casts, and casts inside expressions,
  record fields and array indexes. }

type
  TColor = (Black, Red, Green, Yellow, Blue, Magenta, Cyan, White);
  TPixel = record
    R, G, B: Byte;
  end;

const
  ColorName: array[TColor] of string[7] = ('black', 'red', 'green',
    'yellow', 'blue', 'magenta', 'cyan', 'white');
  Big = 1000;
  Minus = -1;

function Clamp(x: Integer): Byte;
begin
  if x < 0 then Clamp := 0
  else if x > 255 then Clamp := 255
  else Clamp := Byte(x);
end;

var
  b: Byte;
  si: ShortInt;
  w: Word;
  sm: SmallInt;
  i: Integer;
  l: LongInt;
  c: TColor;
  px: TPixel;
  counts: array[Byte] of Integer;
  ok: Boolean;
  ch: Char;

begin
  Writeln('constants: ', Byte(-1), ' ', Byte(256 + 44), ' ', ShortInt(200), ' ', ShortInt(-129),
    ' ', Word(-1), ' ', Word(65536 + 7), ' ', SmallInt(40000), ' ', SmallInt(-40000));
  Writeln('named:     ', Byte(Big), ' ', ShortInt(Big), ' ', Word(Minus), ' ', Byte(Minus) + 1,
    ' ', Byte(ShortInt(Minus)), ' ', ShortInt(Byte(255)));
  i := 1000;
  l := -1;
  b := Byte(i);
  si := ShortInt(i);
  w := Word(l);
  sm := SmallInt(l);
  Writeln('variables: ', b, ' ', si, ' ', w, ' ', sm, ' ', Byte(i + 24), ' ', Word(l * 2));
  Writeln('mixed:     ', Byte(i) + Byte(-1), ' ', ShortInt(i) * 2, ' ', Word(-2) div 2,
    ' ', LongInt(Word(-3)) + 3);
  for c := Black to White do
    Write(Ord(c), ':', ColorName[TColor((Ord(c) + 3) mod 8)], ' ');
  Writeln;
  c := TColor(5);
  Writeln(ColorName[c], ' ', Integer(c), ' ', ColorName[Succ(TColor(0))], ' ', ColorName[TColor(Byte(258))]);
  px.R := Clamp(300);
  px.G := Clamp(-20);
  px.B := Byte(128 + 64);
  Writeln('pixel ', px.R, ',', px.G, ',', px.B, ' grey ', (Word(px.R) + px.G + px.B) div 3);
  for i := 0 to 255 do counts[i] := 0;
  for i := -300 to 300 do Inc(counts[Byte(i)]);
  Writeln('counts ', counts[0], ' ', counts[44], ' ', counts[255], ' ', counts[Byte(-300)]);
  ok := Boolean(1);
  Writeln(ok, ' ', Boolean(0), ' ', Ord(True) + Ord(False), ' ', Byte(ok) * 5);
  ch := Char(65 + 25);
  Writeln(ch, Char(Byte(-191)), ' ', Ord(Char(Ord('a') - 32)), ' ', Char(Ord(ch) + 32));
  si := -1;
  b := Byte(si);
  w := Word(si);
  Writeln('sign: ', b, ' ', w, ' ', LongInt(si), ' ', ShortInt(b));
end.
