program Bounds;
{ Low and High of enumerations, subranges, arrays, strings and the
  standard ordinal types, also in declarations. }
type
  TDay = (Mon, Tue, Wed, Thu, Fri);
  TRange = 5..15;
  TArr = array[TRange] of Integer;
var
  d: TDay;
  a: TArr;
  b: array['a'..'f'] of Byte;
  m: array[-3..3, 0..1] of Char;
  s: string[12];
  i: Integer;
  c: Char;
  ok: Boolean;
const
  Cnt = Ord(High(TDay)) - Ord(Low(TDay)) + 1;
var
  names: array[Low(TDay)..High(TDay)] of string[3];
begin
  for d := Low(TDay) to High(TDay) do Write(Ord(d));
  WriteLn(' ', Cnt);
  for i := Low(a) to High(a) do a[i] := i * 2;
  WriteLn(Low(a), ' ', High(a), ' ', a[High(a)], ' ', Low(TRange), High(TRange));
  for c := Low(b) to High(b) do Write(c);
  WriteLn(' ', Low(b), High(b));
  WriteLn(Low(m), ' ', High(m), ' ', High(m[0]), ' ', High(s), ' ', Low(s));
  WriteLn(Low(Integer), ' ', High(Integer), ' ', High(Byte), ' ', Low(Shortint), ' ', High(Word), ' ', High(Char) = #255);
  WriteLn(Low(Boolean), ' ', High(Boolean), ' ', High(ok));
  d := High(TDay);
  d := Pred(d);
  WriteLn(Ord(d), ' ', Ord(Succ(Low(TDay))));
  names[Mon] := 'mon'; names[High(TDay)] := 'fri';
  WriteLn(names[Low(names)], names[Fri], SizeOf(names));
  for i := High(s) downto High(s) - 2 do Write(i, ' ');
  WriteLn;
end.
