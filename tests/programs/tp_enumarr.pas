program EnumArr;
{ Enumerations as array indexes and loop variables: a weekly timetable,
  colour mixing with sets of an enumeration, Succ/Pred with wrap-around,
  and a two-dimensional table indexed by two enumerations. }

type
  TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  TWorkDay = Mon..Fri;
  TColor = (Red, Green, Blue);
  TColors = set of TColor;
  TSuit = (Clubs, Diamonds, Hearts, Spades);
  TRank = (Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King, Ace);

const
  DayName: array[TDay] of string[9] = ('Monday', 'Tuesday', 'Wednesday',
    'Thursday', 'Friday', 'Saturday', 'Sunday');
  ColorName: array[TColor] of string[5] = ('red', 'green', 'blue');
  SuitChar: array[TSuit] of Char = ('C', 'D', 'H', 'S');
  RankChar: array[TRank] of Char = ('2', '3', '4', '5', '6', '7', '8', '9',
    'T', 'J', 'Q', 'K', 'A');
  Hours: array[TWorkDay] of Integer = (8, 8, 6, 8, 5);

var
  Worked: array[TDay] of Real;
  Beats: array[TSuit, TSuit] of Boolean;

function NextDay(d: TDay): TDay;
begin
  if d = High(TDay) then NextDay := Low(TDay) else NextDay := Succ(d);
end;

function PrevDay(d: TDay): TDay;
begin
  if d = Low(TDay) then PrevDay := High(TDay) else PrevDay := Pred(d);
end;

function Mix(c: TColors): string;
begin
  if c = [] then Mix := 'black'
  else if c = [Red] then Mix := 'red'
  else if c = [Green] then Mix := 'green'
  else if c = [Blue] then Mix := 'blue'
  else if c = [Red, Green] then Mix := 'yellow'
  else if c = [Red, Blue] then Mix := 'magenta'
  else if c = [Green, Blue] then Mix := 'cyan'
  else Mix := 'white';
end;

function ColorList(c: TColors): string;
var
  k: TColor;
  s: string;
begin
  s := '';
  for k := Red to Blue do
    if k in c then
    begin
      if s <> '' then s := s + '+';
      s := s + ColorName[k];
    end;
  if s = '' then s := '-';
  ColorList := s;
end;

var
  d: TDay;
  w: TWorkDay;
  total: Real;
  c: TColors;
  mask: Integer;
  k: TColor;
  s1, s2: TSuit;
  r: TRank;
  weekend: set of TDay;
  n: Integer;

begin
  for d := Mon to Sun do Worked[d] := 0;
  for w := Low(TWorkDay) to High(TWorkDay) do
    Worked[w] := Hours[w] * 1.25;
  Worked[Sat] := 2.5;
  total := 0;
  for d := Low(TDay) to High(TDay) do
  begin
    Writeln(Ord(d):2, ' ', DayName[d], '':10 - Length(DayName[d]), Worked[d]:6:2,
      '  next ', DayName[NextDay(d)], ', before ', DayName[PrevDay(d)]);
    total := total + Worked[d];
  end;
  Writeln('total ', total:0:2, ' hours');
  weekend := [Sat, Sun];
  n := 0;
  for d := Mon to Sun do
    if not (d in weekend) and (Worked[d] > 7) then Inc(n);
  Writeln('long work days: ', n);
  d := Fri;
  for n := 1 to 10 do d := NextDay(d);
  Writeln('10 days after Friday: ', DayName[d]);
  case d of
    Mon..Fri: Writeln('a working day');
    Sat, Sun: Writeln('weekend');
  end;

  for mask := 0 to 7 do
  begin
    c := [];
    for k := Red to Blue do
      if mask and (1 shl Ord(k)) <> 0 then c := c + [k];
    Writeln(ColorList(c):16, ' -> ', Mix(c));
  end;

  for s1 := Clubs to Spades do
    for s2 := Clubs to Spades do
      Beats[s1, s2] := s1 > s2;
  Write('  ');
  for s2 := Clubs to Spades do Write(SuitChar[s2]:2);
  Writeln;
  for s1 := Clubs to Spades do
  begin
    Write(SuitChar[s1], ' ');
    for s2 := Clubs to Spades do
      if Beats[s1, s2] then Write(' x') else Write(' .');
    Writeln;
  end;
  for s1 := Clubs to Spades do
  begin
    for r := Two to Ace do
      if Odd(Ord(r) + Ord(s1)) then Write(RankChar[r], SuitChar[s1], ' ');
    Writeln;
  end;
  Writeln(Ord(High(TRank)) - Ord(Low(TRank)) + 1, ' ranks; ', RankChar[Pred(Ace)], ' ', RankChar[Succ(Succ(Two))]);
end.
