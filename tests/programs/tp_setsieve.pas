program SetSieve;
{ Number theory with sets of 0..255: a sieve of Eratosthenes on a set,
  twin primes, Goldbach pairs, perfect and abundant numbers, digit sets
  of squares, and sets of residues. }

type
  TNumSet = set of Byte;

var
  Primes, Odds, Squares, Perfect, Abundant: TNumSet;
  i, j, n, k, sum: Integer;

function Card(const s: TNumSet): Integer;
var
  b: Byte;
  c: Integer;
begin
  c := 0;
  for b := 0 to 255 do
  begin
    if b in s then Inc(c);
    if b = 255 then Break;
  end;
  Card := c;
end;

procedure Show(const title: string; const s: TNumSet; limit: Integer);
var
  i, shown: Integer;
begin
  Write(title, ' (', Card(s), '):');
  shown := 0;
  for i := 0 to 255 do
    if (i in s) and (shown < limit) then
    begin
      Write(' ', i);
      Inc(shown);
    end;
  if Card(s) > limit then Write(' ...');
  Writeln;
end;

function DigitSet(x: LongInt): TNumSet;
var
  r: TNumSet;
begin
  r := [];
  repeat
    r := r + [x mod 10];
    x := x div 10;
  until x = 0;
  DigitSet := r;
end;

begin
  Primes := [2..255];
  i := 2;
  while i * i <= 255 do
  begin
    if i in Primes then
    begin
      j := i * i;
      while j <= 255 do
      begin
        Exclude(Primes, j);
        Inc(j, i);
      end;
    end;
    Inc(i);
  end;
  Show('primes', Primes, 20);
  Odds := [];
  for i := 0 to 127 do Include(Odds, 2 * i + 1);
  Show('odd non-primes', Odds - Primes, 15);
  Write('twin primes:');
  for i := 3 to 253 do
    if (i in Primes) and (i + 2 in Primes) then Write(' ', i, '/', i + 2);
  Writeln;
  Write('Goldbach:');
  n := 4;
  while n <= 40 do
  begin
    for i := 2 to n div 2 do
      if (i in Primes) and (n - i in Primes) then
      begin
        Write(' ', n, '=', i, '+', n - i);
        Break;
      end;
    Inc(n, 6);
  end;
  Writeln;
  Perfect := [];
  Abundant := [];
  for n := 2 to 255 do
  begin
    sum := 1;
    for k := 2 to n div 2 do
      if n mod k = 0 then Inc(sum, k);
    if sum = n then Include(Perfect, n)
    else if sum > n then Include(Abundant, n);
  end;
  Show('perfect', Perfect, 10);
  Show('abundant', Abundant, 12);
  Show('odd abundant', Abundant * Odds, 5);
  Squares := [];
  for i := 0 to 15 do Include(Squares, i * i);
  Show('squares', Squares, 16);
  Show('prime squares + 1', Primes * [1..255] * [2, 5, 10, 17, 26, 37, 50, 65, 82, 101, 122, 145, 170, 197, 226], 10);
  for i := 1 to 12 do
  begin
    Write(i * i * i:5, ' digits:');
    for j := 0 to 9 do
      if j in DigitSet(LongInt(i) * i * i) then Write(' ', j);
    Writeln;
  end;
  Write('residues of squares mod 16:');
  Squares := [];
  for i := 0 to 100 do Squares := Squares + [i * i mod 16];
  for i := 0 to 15 do if i in Squares then Write(' ', i);
  Writeln;
  Writeln('3 in primes: ', 3 in Primes, ', 255 in primes: ', 255 in Primes,
    ', primes <= odds + [2]: ', Primes <= Odds + [2]);
end.
