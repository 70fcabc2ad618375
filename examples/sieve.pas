{ Run it: ./run.sh examples/sieve.pas [limit]
  The sieve of Eratosthenes: prints the primes up to the limit (default 100). }
program Sieve;
const
  MaxLimit = 100000;
var
  composite: array[2..MaxLimit] of Boolean;
  limit, i, j, count, code: Integer;
begin
  limit := 100;
  if ParamCount > 0 then
  begin
    Val(ParamStr(1), limit, code);
    if (code <> 0) or (limit < 2) or (limit > MaxLimit) then
    begin
      writeln('limit must be a number from 2 to ', MaxLimit);
      Halt(1);
    end;
  end;
  for i := 2 to limit do
    composite[i] := False;
  i := 2;
  while i * i <= limit do
  begin
    if not composite[i] then
    begin
      j := i * i;
      while j <= limit do
      begin
        composite[j] := True;
        j := j + i;
      end;
    end;
    i := i + 1;
  end;
  count := 0;
  for i := 2 to limit do
    if not composite[i] then
    begin
      count := count + 1;
      write(i:7);
      if count mod 10 = 0 then writeln;
    end;
  if count mod 10 <> 0 then writeln;
  writeln(count, ' primes up to ', limit);
end.
