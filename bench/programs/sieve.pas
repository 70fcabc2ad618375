program Sieve;
{ Sieve of Eratosthenes up to 200000, 200 times; prints the prime count
  and the sum of the primes. }
const
  Limit = 200000;
var
  Composite: array[0..Limit] of Boolean;
  I, J, Count, Round: Integer;
  Sum: Integer;
begin
  for Round := 1 to 200 do
  begin
    for I := 0 to Limit do Composite[I] := False;
    Count := 0;
    Sum := 0;
    I := 2;
    while I <= Limit do
    begin
      if not Composite[I] then
      begin
        Inc(Count);
        Sum := (Sum + I) mod 1000000007;
        J := I + I;
        while J <= Limit do
        begin
          Composite[J] := True;
          J := J + I;
        end;
      end;
      Inc(I);
    end;
  end;
  WriteLn('primes: ', Count, ' sum: ', Sum);
end.
