program Recursion;
{ Recursive functions and procedures: factorial, Fibonacci, greatest
  common divisor, Ackermann, towers of Hanoi, permutations. }
var
  moves: Integer;
  perm: array[1..4] of Integer;
  used: array[1..4] of Boolean;
  i, lines: Integer;

function Fact(n: Integer): Integer;
begin
  if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1);
end;

function Fib(n: Integer): Integer;
begin
  if n < 2 then Fib := n else Fib := Fib(n - 1) + Fib(n - 2);
end;

function Gcd(a, b: Integer): Integer;
begin
  if b = 0 then Gcd := a else Gcd := Gcd(b, a mod b);
end;

function Ack(m, n: Integer): Integer;
begin
  if m = 0 then
    Ack := n + 1
  else if n = 0 then
    Ack := Ack(m - 1, 1)
  else
    Ack := Ack(m - 1, Ack(m, n - 1));
end;

procedure Hanoi(n: Integer; src, dst, via: Char);
begin
  if n > 0 then
  begin
    Hanoi(n - 1, src, via, dst);
    moves := moves + 1;
    if n = 3 then writeln('move disk 3 from ', src, ' to ', dst);
    Hanoi(n - 1, via, dst, src);
  end;
end;

procedure Permute(k: Integer);
var
  j: Integer;
begin
  if k > 4 then
  begin
    lines := lines + 1;
    if lines <= 5 then
    begin
      for j := 1 to 4 do write(perm[j]);
      writeln;
    end;
  end
  else
    for j := 1 to 4 do
      if not used[j] then
      begin
        used[j] := True;
        perm[k] := j;
        Permute(k + 1);
        used[j] := False;
      end;
end;

begin
  for i := 0 to 12 do write(Fact(i), ' ');
  writeln;
  for i := 0 to 20 do write(Fib(i), ' ');
  writeln;
  writeln(Gcd(1071, 462), ' ', Gcd(17, 5), ' ', Gcd(100, 75));
  writeln(Ack(2, 3), ' ', Ack(3, 3));
  moves := 0;
  Hanoi(6, 'A', 'C', 'B');
  writeln('moves: ', moves);
  for i := 1 to 4 do used[i] := False;
  lines := 0;
  Permute(1);
  writeln('permutations: ', lines);
end.
