program MoneyTab;
{ Invoice printing: amounts kept in cents (LongInt), printed with thousands
  separators, a currency sign, right-aligned columns and a tax summary. }

type
  TLine = record
    Descr: string[24];
    Qty: Integer;
    UnitCents: LongInt;
    TaxClass: Char;
  end;

const
  NItems = 7;
  Items: array[1..NItems] of TLine = (
    (Descr: 'Keyboard'; Qty: 2; UnitCents: 2499; TaxClass: 'A'),
    (Descr: 'Monitor 24"'; Qty: 1; UnitCents: 18900; TaxClass: 'A'),
    (Descr: 'Coffee beans 1kg'; Qty: 3; UnitCents: 1150; TaxClass: 'B'),
    (Descr: 'Service contract'; Qty: 1; UnitCents: 120000; TaxClass: 'C'),
    (Descr: 'USB cable'; Qty: 10; UnitCents: 199; TaxClass: 'A'),
    (Descr: 'Book: Algorithms'; Qty: 1; UnitCents: 5995; TaxClass: 'B'),
    (Descr: 'Discount voucher'; Qty: 1; UnitCents: -5000; TaxClass: 'C'));
  TaxRate: array['A'..'C'] of Real = (0.19, 0.07, 0.0);

function Money(cents: LongInt): string;
var
  s, r: string;
  neg: Boolean;
  i, n: Integer;
begin
  neg := cents < 0;
  if neg then cents := -cents;
  Str(cents div 100, s);
  r := '';
  n := 0;
  for i := Length(s) downto 1 do
  begin
    if (n > 0) and (n mod 3 = 0) then r := ',' + r;
    r := s[i] + r;
    Inc(n);
  end;
  Str(cents mod 100, s);
  if Length(s) < 2 then s := '0' + s;
  r := '$' + r + '.' + s;
  if neg then r := '-' + r;
  Money := r;
end;

function PadRight(const s: string; w: Integer): string;
var
  r: string;
begin
  r := s;
  while Length(r) < w do r := r + '.';
  PadRight := r;
end;

function Line(c: Char; n: Integer): string;
var
  s: string;
begin
  s := '';
  while n > 0 do
  begin
    s := s + c;
    Dec(n);
  end;
  Line := s;
end;

var
  i: Integer;
  amount, total: LongInt;
  base, tax: array['A'..'C'] of LongInt;
  t: Char;
  taxTotal: LongInt;
  r: Real;

begin
  for t := 'A' to 'C' do
  begin
    base[t] := 0;
    tax[t] := 0;
  end;
  Writeln(Line('=', 64));
  Writeln('No':3, ' ', 'Description':-24, '':13, 'Qty':4, 'Unit':10, 'Amount':12);
  Writeln(Line('-', 64));
  total := 0;
  for i := 1 to NItems do
    with Items[i] do
    begin
      amount := Qty * UnitCents;
      Inc(total, amount);
      Inc(base[TaxClass], amount);
      Writeln(i:3, ' ', PadRight(Descr, 30), ' ', TaxClass, ' ', Qty:4,
        Money(UnitCents):10, Money(amount):12);
    end;
  Writeln(Line('-', 64));
  Writeln('Net total':-1, Money(total):55);
  taxTotal := 0;
  for t := 'A' to 'C' do
  begin
    r := base[t] * TaxRate[t];
    tax[t] := Round(r);
    Inc(taxTotal, tax[t]);
    Writeln('  tax ', t, ' ', TaxRate[t] * 100:5:1, '% of ', Money(base[t]):11,
      ' = ', Money(tax[t]):10);
  end;
  Writeln('Tax':-1, Money(taxTotal):61);
  Writeln('TOTAL DUE':-1, Money(total + taxTotal):55);
  Writeln(Line('=', 64));
  { the same figures as reals, in a few formats }
  r := (total + taxTotal) / 100;
  Writeln('as real:  ', r:12:2, r:12:0, r:14:4);
  Writeln('per item: ', r / NItems:12:2);
  Writeln('in 12 monthly payments of ', r / 12:8:2);
  Writeln('exchange (x 0.9137): ', r * 0.9137:10:3);
  for i := 0 to 5 do
    Write(Money(i * 123456789 div 7):18);
  Writeln;
end.
