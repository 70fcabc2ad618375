program Recurse;
{ Recursion: naive Fibonacci, Ackermann's function with small arguments and
  the Towers of Hanoi, counting calls and moves. }
var
  Calls, Moves: Integer;

function Fib(N: Integer): Integer;
begin
  Inc(Calls);
  if N < 2 then
    Fib := N
  else
    Fib := Fib(N - 1) + Fib(N - 2);
end;

function Ack(M, N: Integer): Integer;
begin
  if M = 0 then
    Ack := N + 1
  else if N = 0 then
    Ack := Ack(M - 1, 1)
  else
    Ack := Ack(M - 1, Ack(M, N - 1));
end;

procedure Hanoi(N, From, Dest, Via: Integer);
begin
  if N > 0 then
  begin
    Hanoi(N - 1, From, Via, Dest);
    Moves := Moves + From * 3 + Dest;
    Hanoi(N - 1, Via, Dest, From);
  end;
end;

begin
  Calls := 0;
  WriteLn('fib(33) = ', Fib(33), ' calls: ', Calls);
  WriteLn('ack(2, 2000) = ', Ack(2, 2000));
  WriteLn('ack(3, 10) = ', Ack(3, 10));
  Moves := 0;
  Hanoi(23, 1, 3, 2);
  WriteLn('hanoi: ', Moves);
end.
