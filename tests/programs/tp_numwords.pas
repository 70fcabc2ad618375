program NumWords;
{ Spells numbers in English words, writes cheque amounts and ordinal
  numbers, and prints Roman numerals; a table of string arrays and nested
  helper procedures that build the result in an outer variable. }

const
  Ones: array[0..19] of string[9] = ('zero', 'one', 'two', 'three', 'four',
    'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven', 'twelve',
    'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen',
    'nineteen');
  Tens: array[2..9] of string[7] = ('twenty', 'thirty', 'forty', 'fifty',
    'sixty', 'seventy', 'eighty', 'ninety');
  Groups: array[0..3] of string[8] = ('', 'thousand', 'million', 'billion');

function Spell(n: LongInt): string;
var
  res: string;

  procedure Add(const w: string);
  begin
    if res <> '' then res := res + ' ';
    res := res + w;
  end;

  procedure Below1000(k: Integer);
  begin
    if k >= 100 then
    begin
      Add(Ones[k div 100]);
      Add('hundred');
      k := k mod 100;
      if k > 0 then Add('and');
    end;
    if k >= 20 then
    begin
      if k mod 10 = 0 then Add(Tens[k div 10])
      else Add(Tens[k div 10] + '-' + Ones[k mod 10]);
    end
    else if k > 0 then
      Add(Ones[k]);
  end;

  procedure Group(m: LongInt; g: Integer);
  begin
    if m >= 1000 then Group(m div 1000, g + 1);
    if m mod 1000 <> 0 then
    begin
      Below1000(m mod 1000);
      if g > 0 then Add(Groups[g]);
    end;
  end;

begin
  res := '';
  if n = 0 then
    res := Ones[0]
  else
  begin
    if n < 0 then
    begin
      Add('minus');
      n := -n;
    end;
    Group(n, 0);
  end;
  Spell := res;
end;

function Ordinal(n: Integer): string;
var
  s, suffix: string;
begin
  Str(n, s);
  case n mod 100 of
    11..13: suffix := 'th';
  else
    case n mod 10 of
      1: suffix := 'st';
      2: suffix := 'nd';
      3: suffix := 'rd';
    else
      suffix := 'th';
    end;
  end;
  Ordinal := s + suffix;
end;

function Roman(n: Integer): string;
const
  Vals: array[1..13] of Integer = (1000, 900, 500, 400, 100, 90, 50, 40,
    10, 9, 5, 4, 1);
  Syms: array[1..13] of string[2] = ('M', 'CM', 'D', 'CD', 'C', 'XC', 'L',
    'XL', 'X', 'IX', 'V', 'IV', 'I');
var
  i: Integer;
  r: string;
begin
  r := '';
  for i := 1 to 13 do
    while n >= Vals[i] do
    begin
      r := r + Syms[i];
      Dec(n, Vals[i]);
    end;
  Roman := r;
end;

function Capital(const s: string): string;
var
  r: string;
begin
  r := s;
  if r <> '' then r[1] := UpCase(r[1]);
  Capital := r;
end;

procedure Cheque(cents: LongInt);
var
  s: string;
begin
  s := Capital(Spell(cents div 100)) + ' dollars';
  if cents mod 100 <> 0 then
    s := s + ' and ' + Spell(cents mod 100) + ' cents';
  Writeln('$', cents div 100:7, '.', cents mod 100 div 10, cents mod 10, '  ', s);
end;

const
  Samples: array[1..12] of LongInt = (0, 7, 13, 20, 45, 100, 101, 342,
    1000, 19084, 700005, 2147483647);

var
  i: Integer;

begin
  for i := 1 to 12 do
    Writeln(Samples[i]:11, ': ', Spell(Samples[i]));
  Writeln(Spell(-1066));
  Writeln;
  Cheque(12345);
  Cheque(100);
  Cheque(999999);
  Cheque(1);
  Writeln;
  for i := 1 to 25 do
  begin
    Write(Ordinal(i):5);
    if i mod 5 = 0 then Writeln;
  end;
  Writeln(Ordinal(111), ' ', Ordinal(112), ' ', Ordinal(1002), ' ', Ordinal(1023));
  Writeln;
  for i := 1 to 12 do
    Write(Roman(i * 167), ' ');
  Writeln;
  Writeln(Roman(1994), ' ', Roman(2024), ' ', Roman(3999));
end.
