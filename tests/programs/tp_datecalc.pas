program DateCalc;
{ Calendar arithmetic: leap years, day of the week (Zeller), day numbers
  and differences, adding days, a month calendar printout, and seasons
  and zodiac signs chosen with CASE over ranges. }

type
  TDate = record
    Y: Integer;
    M, D: Byte;
  end;

const
  DayNames: array[0..6] of string[3] = ('Sat', 'Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri');
  MonthNames: array[1..12] of string[9] = ('January', 'February', 'March',
    'April', 'May', 'June', 'July', 'August', 'September', 'October',
    'November', 'December');

function Leap(y: Integer): Boolean;
begin
  Leap := (y mod 4 = 0) and ((y mod 100 <> 0) or (y mod 400 = 0));
end;

function DaysIn(y, m: Integer): Integer;
begin
  case m of
    1, 3, 5, 7, 8, 10, 12: DaysIn := 31;
    4, 6, 9, 11: DaysIn := 30;
    2: if Leap(y) then DaysIn := 29 else DaysIn := 28;
  else
    DaysIn := 0;
  end;
end;

function Weekday(const d: TDate): Integer;   { 0 = Saturday }
var
  q, m, k, j, y: Integer;
begin
  q := d.D;
  m := d.M;
  y := d.Y;
  if m < 3 then
  begin
    Inc(m, 12);
    Dec(y);
  end;
  k := y mod 100;
  j := y div 100;
  Weekday := (q + (13 * (m + 1)) div 5 + k + k div 4 + j div 4 + 5 * j) mod 7;
end;

function DayNumber(const d: TDate): LongInt;   { days since 1 Jan 1 }
var
  n: LongInt;
  m: Integer;
  y: LongInt;
begin
  y := d.Y - 1;
  n := y * 365 + y div 4 - y div 100 + y div 400;
  for m := 1 to d.M - 1 do Inc(n, DaysIn(d.Y, m));
  DayNumber := n + d.D;
end;

procedure AddDays(var d: TDate; n: Integer);
begin
  while n > 0 do
  begin
    if d.D < DaysIn(d.Y, d.M) then Inc(d.D)
    else
    begin
      d.D := 1;
      if d.M = 12 then
      begin
        d.M := 1;
        Inc(d.Y);
      end
      else Inc(d.M);
    end;
    Dec(n);
  end;
end;

function Fmt(const d: TDate): string;
var
  s, t: string;
begin
  Str(d.D, s);
  Str(d.Y, t);
  Fmt := DayNames[Weekday(d)] + ' ' + s + ' ' + MonthNames[d.M] + ' ' + t;
end;

function Season(const d: TDate): string;
var
  code: Integer;
begin
  code := d.M * 100 + d.D;
  case code of
    101..319, 1221..1231: Season := 'winter';
    320..620: Season := 'spring';
    621..921: Season := 'summer';
    922..1220: Season := 'autumn';
  else
    Season := '?';
  end;
end;

function Zodiac(m, d: Integer): string;
begin
  case m * 100 + d of
    321..419: Zodiac := 'Aries';
    420..520: Zodiac := 'Taurus';
    521..620: Zodiac := 'Gemini';
    621..722: Zodiac := 'Cancer';
    723..822: Zodiac := 'Leo';
    823..922: Zodiac := 'Virgo';
    923..1022: Zodiac := 'Libra';
    1023..1121: Zodiac := 'Scorpio';
    1122..1221: Zodiac := 'Sagittarius';
    1222..1231, 101..119: Zodiac := 'Capricorn';
    120..218: Zodiac := 'Aquarius';
  else
    Zodiac := 'Pisces';
  end;
end;

procedure Calendar(y, m: Integer);
var
  d: TDate;
  first, i, col: Integer;
begin
  d.Y := y; d.M := m; d.D := 1;
  first := (Weekday(d) + 5) mod 7;   { 0 = Monday }
  Writeln(MonthNames[m]:(20 + Length(MonthNames[m])) div 2, ' ', y);
  Writeln('Mo Tu We Th Fr Sa Su');
  col := 0;
  for i := 1 to first do
  begin
    Write('   ');
    Inc(col);
  end;
  for i := 1 to DaysIn(y, m) do
  begin
    Write(i:2);
    Inc(col);
    if col = 7 then
    begin
      Writeln;
      col := 0;
    end
    else Write(' ');
  end;
  if col <> 0 then Writeln;
end;

var
  a, b: TDate;
  y: Integer;
  n: Integer;

begin
  Write('leap years 1896..1912, 1996..2004:');
  for y := 1896 to 1912 do if Leap(y) then Write(' ', y);
  for y := 1996 to 2004 do if Leap(y) then Write(' ', y);
  Writeln;
  a.Y := 1969; a.M := 7; a.D := 20;
  b.Y := 2000; b.M := 1; b.D := 1;
  Writeln(Fmt(a), ' - ', Season(a), ', ', Zodiac(a.M, a.D));
  Writeln(Fmt(b), ' - ', Season(b), ', ', Zodiac(b.M, b.D));
  Writeln('days between: ', DayNumber(b) - DayNumber(a));
  b.Y := 2024; b.M := 2; b.D := 20;
  for n := 1 to 4 do
  begin
    AddDays(b, 7 * n);
    Writeln('+', 7 * n:2, ' days: ', Fmt(b), ' (', Season(b), ')');
  end;
  a.Y := 2023; a.M := 12; a.D := 25;
  AddDays(a, 10);
  Writeln('10 days after Christmas 2023: ', Fmt(a));
  Writeln(Zodiac(3, 20), ' ', Zodiac(3, 21), ' ', Zodiac(12, 31), ' ', Zodiac(1, 20));
  Calendar(2024, 2);
  Calendar(1989, 11);
end.
