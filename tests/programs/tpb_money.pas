unit TpB_Money;
{ Amounts of money in cents, and their text form. }

interface

type
  TMoney = LongInt;

const
  Currency: string[3] = 'EUR';

function Cents(units, hundredths: LongInt): TMoney;
function MoneyStr(m: TMoney): string;
function Percent(m: TMoney; rate: Real): TMoney;

implementation

function Cents(units, hundredths: LongInt): TMoney;
begin
  Cents := units * 100 + hundredths;
end;

function MoneyStr(m: TMoney): string;
var
  s, c: string;
  neg: Boolean;
begin
  neg := m < 0;
  m := Abs(m);
  Str(m div 100, s);
  Str(m mod 100:2, c);
  if c[1] = ' ' then c[1] := '0';
  s := s + '.' + c + ' ' + Currency;
  if neg then s := '-' + s;
  MoneyStr := s;
end;

function Percent(m: TMoney; rate: Real): TMoney;
begin
  Percent := Round(m * rate / 100);
end;

end.
