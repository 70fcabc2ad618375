program Amortize;
{ Loan schedules: annuity payment, a yearly table, a comparison of terms
  and a savings plan, all printed with fixed widths and decimals. }

const
  Months: array[1..12] of string[3] = ('Jan', 'Feb', 'Mar', 'Apr', 'May',
    'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec');

type
  TLoan = record
    Principal: Real;
    YearRate: Real;   { percent }
    Years: Integer;
  end;

function Power(x: Real; n: Integer): Real;
var
  r: Real;
begin
  r := 1;
  while n > 0 do
  begin
    if Odd(n) then r := r * x;
    x := x * x;
    n := n shr 1;
  end;
  Power := r;
end;

function Payment(const L: TLoan): Real;
var
  i: Real;
  n: Integer;
begin
  i := L.YearRate / 1200;
  n := L.Years * 12;
  if i = 0 then
    Payment := L.Principal / n
  else
    Payment := L.Principal * i / (1 - 1 / Power(1 + i, n));
end;

function Round2(x: Real): Real;
begin
  Round2 := Round(x * 100) / 100;
end;

procedure Schedule(const L: TLoan; firstMonth: Integer);
var
  bal, pay, int_, yInt, yPrin, totInt: Real;
  m, month, year: Integer;
begin
  pay := Round2(Payment(L));
  Writeln('Loan ', L.Principal:0:2, ' at ', L.YearRate:0:3, '% for ', L.Years,
    ' years: monthly ', pay:0:2);
  Writeln('Year      Interest   Principal     Balance');
  bal := L.Principal;
  yInt := 0; yPrin := 0; totInt := 0;
  month := firstMonth;
  year := 1;
  for m := 1 to L.Years * 12 do
  begin
    int_ := Round2(bal * L.YearRate / 1200);
    if m = L.Years * 12 then pay := bal + int_;
    bal := bal - (pay - int_);
    yInt := yInt + int_;
    yPrin := yPrin + pay - int_;
    if month = 12 then
    begin
      Writeln(year:4, yInt:14:2, yPrin:12:2, bal:12:2);
      totInt := totInt + yInt;
      yInt := 0;
      yPrin := 0;
      month := 0;
      Inc(year);
    end;
    Inc(month);
  end;
  if (yInt <> 0) or (yPrin <> 0) then
  begin
    Writeln(year:4, yInt:14:2, yPrin:12:2, bal:12:2, '  (to ', Months[month - 1], ')');
    totInt := totInt + yInt;
  end;
  Writeln('total interest ', totInt:12:2);
  Writeln;
end;

var
  L: TLoan;
  y: Integer;
  rate, saved, deposit: Real;

begin
  L.Principal := 10000;
  L.YearRate := 6;
  L.Years := 3;
  Schedule(L, 1);
  L.Principal := 25000;
  L.YearRate := 4.25;
  L.Years := 2;
  Schedule(L, 7);
  L.YearRate := 0;
  L.Years := 1;
  L.Principal := 1200;
  Schedule(L, 1);

  Writeln('Rate   5 yrs      10 yrs     15 yrs     20 yrs');
  rate := 3;
  while rate <= 7.01 do
  begin
    Write(rate:4:1, '%');
    L.YearRate := rate;
    L.Principal := 100000;
    for y := 1 to 4 do
    begin
      L.Years := y * 5;
      Write(Payment(L):11:2);
    end;
    Writeln;
    rate := rate + 0.5;
  end;
  Writeln;

  Writeln('Savings plan: 150.00 a month at 2.4%');
  saved := 0;
  deposit := 150;
  for y := 1 to 5 do
  begin
    saved := (saved + 12 * deposit) * (1 + 0.024);
    Writeln('after year ', y, ': ', saved:10:2, '  ', saved / (y * 12 * deposit) * 100:7:2, '%');
  end;
end.
