{ Run it: ./run.sh examples/usemath.pas
  Uses the unit MathUtil (examples/mathutil.pas), which KVR compiles on the way. }
program UseMath;
uses MathUtil;
var
  i: Integer;
begin
  writeln('gcd(84, 36) = ', Gcd(84, 36), ', lcm(4, 6) = ', Lcm(4, 6));
  write('primes below 50:');
  for i := 1 to 50 do
    if IsPrime(i) then write(' ', i);
  writeln;
  writeln('2^20 = ', Power(2, 20), ', 3^5 = ', Power(3, 5));
  write('Fibonacci:');
  for i := 0 to 15 do write(' ', Fib(i));
  writeln;
end.
