program Calendar;
{ Date arithmetic: day of week, day of year, days between dates,
  month calendars and a list of public holidays. }

type
  TWeekDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  TMonth = (mJan, mFeb, mMar, mApr, mMay, mJun, mJul, mAug, mSep, mOct, mNov, mDec);
  TDays = set of TWeekDay;
  TDate = record
    Year: Integer;
    Month: TMonth;
    Day: 1..31;
  end;

const
  DayNames: array[TWeekDay] of string[9] =
    ('Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday');
  MonthNames: array[TMonth] of string[3] =
    ('Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec');
  MonthLen: array[TMonth] of Byte = (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31);

function IsLeap(Y: Integer): Boolean;
begin
  IsLeap := ((Y mod 4 = 0) and (Y mod 100 <> 0)) or (Y mod 400 = 0);
end;

function DaysIn(M: TMonth; Y: Integer): Integer;
begin
  if (M = mFeb) and IsLeap(Y) then
    DaysIn := 29
  else
    DaysIn := MonthLen[M];
end;

procedure MakeDate(Y, M, D: Integer; var R: TDate);
begin
  R.Year := Y;
  R.Month := TMonth(M - 1);
  R.Day := D;
end;

{ Days since 1 mJan 0001 (proleptic Gregorian), day 1 = that date. }
function DayNumber(const D: TDate): Longint;
var
  N: Longint;
  M: TMonth;
  Y: Integer;
begin
  Y := D.Year - 1;
  N := Longint(Y) * 365 + Y div 4 - Y div 100 + Y div 400;
  M := mJan;
  while M < D.Month do
  begin
    N := N + DaysIn(M, D.Year);
    M := Succ(M);
  end;
  DayNumber := N + D.Day;
end;

function WeekDay(const D: TDate): TWeekDay;
begin
  { 1 mJan 0001 was a Monday. }
  WeekDay := TWeekDay((DayNumber(D) - 1) mod 7);
end;

function DayOfYear(const D: TDate): Integer;
var
  First: TDate;
begin
  First := D;
  First.Month := mJan;
  First.Day := 1;
  DayOfYear := DayNumber(D) - DayNumber(First) + 1;
end;

function DateStr(const D: TDate): string;
var
  S, T: string;
begin
  Str(D.Day, S);
  if D.Day < 10 then
    S := '0' + S;
  Str(D.Year, T);
  DateStr := S + '-' + MonthNames[D.Month] + '-' + T;
end;

procedure AddDays(var D: TDate; N: Integer);
begin
  while N > 0 do
  begin
    if D.Day < DaysIn(D.Month, D.Year) then
      Inc(D.Day)
    else
    begin
      D.Day := 1;
      if D.Month = mDec then
      begin
        D.Month := mJan;
        Inc(D.Year);
      end
      else
        D.Month := Succ(D.Month);
    end;
    Dec(N);
  end;
end;

procedure PrintMonth(M: TMonth; Y: Integer; Marked: TDays);
var
  D: TDate;
  W: TWeekDay;
  i: Integer;
begin
  WriteLn('      ', MonthNames[M], ' ', Y);
  for W := Mon to Sun do
    Write(Copy(DayNames[W], 1, 2):3);
  WriteLn;
  MakeDate(Y, Ord(M) + 1, 1, D);
  for i := 1 to Ord(WeekDay(D)) do
    Write('':3);
  for i := 1 to DaysIn(M, Y) do
  begin
    D.Day := i;
    W := WeekDay(D);
    if W in Marked then
      Write('*', i:2)
    else
      Write(i:3);
    if W = Sun then
      WriteLn;
  end;
  if W <> Sun then
    WriteLn;
end;

var
  A, B, C: TDate;
  W: TWeekDay;
  M: TMonth;
  Count: array[TWeekDay] of Integer;
  Weekend: TDays;
  Y, Fridays13, i: Integer;
  Total: Longint;
begin
  MakeDate(1969, 7, 20, A);
  MakeDate(2000, 1, 1, B);
  WriteLn(DateStr(A), ' was a ', DayNames[WeekDay(A)]);
  WriteLn(DateStr(B), ' was a ', DayNames[WeekDay(B)], ', day ', DayOfYear(B));
  WriteLn('Days between: ', DayNumber(B) - DayNumber(A));
  MakeDate(2024, 12, 31, C);
  WriteLn(DateStr(C), ' is day ', DayOfYear(C), ' of ', C.Year);
  C := B;
  AddDays(C, 1000);
  WriteLn('1000 days after ', DateStr(B), ': ', DateStr(C), ' (', DayNames[WeekDay(C)], ')');
  WriteLn;

  Write('Leap years 1896..1912:');
  for Y := 1896 to 1912 do
    if IsLeap(Y) then
      Write(' ', Y);
  WriteLn;

  Fridays13 := 0;
  for W := Low(Count) to High(Count) do
    Count[W] := 0;
  for Y := 2001 to 2100 do
    for M := mJan to mDec do
    begin
      MakeDate(Y, Ord(M) + 1, 13, C);
      W := WeekDay(C);
      Inc(Count[W]);
      if W = Fri then
        Inc(Fridays13);
    end;
  WriteLn('Friday the 13th in 2001..2100: ', Fridays13);
  for W := Sun downto Mon do
    Write(Copy(DayNames[W], 1, 3), '=', Count[W], ' ');
  WriteLn;

  Total := 0;
  for M := Low(TMonth) to High(TMonth) do
    Total := Total + DaysIn(M, 2024);
  WriteLn('Days in 2024: ', Total, ', months: ', Ord(High(TMonth)) - Ord(Low(TMonth)) + 1);
  W := Pred(Sun);
  WriteLn('Pred(Sun) = ', DayNames[W], ', Succ(Mon) = ', DayNames[Succ(Mon)]);
  WriteLn;

  Weekend := [Sat, Sun];
  PrintMonth(mFeb, 2024, Weekend);
  WriteLn;
  PrintMonth(mSep, 2025, [Wed] + Weekend - [Sat]);
  WriteLn;
  i := 0;
  for W := Mon to Sun do
    if not (W in Weekend) then
      Inc(i);
  WriteLn('Working days per week: ', i);
end.
