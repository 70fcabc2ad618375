program BigFact;
{ Arbitrary precision arithmetic on arrays of decimal digits:
  factorials, powers of two, Fibonacci numbers and digit sums.
  The numbers to work on are read from standard input. }

const
  MaxDigits = 600;

type
  TBig = record
    Len: Integer;
    D: array[1..MaxDigits] of Byte;   { D[1] is the lowest digit }
  end;

var
  Overflow: Boolean;

procedure SetSmall(var A: TBig; V: Longint);
begin
  A.Len := 0;
  FillChar(A.D, SizeOf(A.D), 0);
  repeat
    Inc(A.Len);
    A.D[A.Len] := V mod 10;
    V := V div 10;
  until V = 0;
end;

procedure MulSmall(var A: TBig; M: Integer);
var
  i, Carry, T: Longint;
begin
  Carry := 0;
  for i := 1 to A.Len do
  begin
    T := A.D[i] * M + Carry;
    A.D[i] := T mod 10;
    Carry := T div 10;
  end;
  while Carry > 0 do
  begin
    if A.Len = MaxDigits then
    begin
      Overflow := True;
      Exit;
    end;
    Inc(A.Len);
    A.D[A.Len] := Carry mod 10;
    Carry := Carry div 10;
  end;
end;

procedure Add(const A, B: TBig; var C: TBig);
var
  i, N, Carry, T: Integer;
begin
  if A.Len > B.Len then N := A.Len else N := B.Len;
  Carry := 0;
  for i := 1 to N do
  begin
    T := Carry;
    if i <= A.Len then T := T + A.D[i];
    if i <= B.Len then T := T + B.D[i];
    C.D[i] := T mod 10;
    Carry := T div 10;
  end;
  C.Len := N;
  if Carry > 0 then
  begin
    Inc(C.Len);
    C.D[C.Len] := Carry;
  end;
end;

function ToStr(const A: TBig): string;
var
  i, Last: Integer;
  S: string;
begin
  S := '';
  Last := 1;
  if A.Len > 250 then
    Last := A.Len - 249;
  for i := A.Len downto Last do
    S := S + Chr(A.D[i] + Ord('0'));
  ToStr := S;
end;

function DigitSum(const A: TBig): Integer;
var
  i, S: Integer;
begin
  S := 0;
  for i := 1 to A.Len do
    S := S + A.D[i];
  DigitSum := S;
end;

function TrailingZeros(const A: TBig): Integer;
var
  i: Integer;
begin
  i := 1;
  while (i < A.Len) and (A.D[i] = 0) do
    Inc(i);
  TrailingZeros := i - 1;
end;

procedure PrintWrapped(const S: string; Width: Integer);
var
  i: Integer;
begin
  i := 1;
  while i <= Length(S) do
  begin
    WriteLn('  ', Copy(S, i, Width));
    i := i + Width;
  end;
end;

var
  F, P, A, B, C: TBig;
  N, i, K: Integer;
  Cmd: string[8];
begin
  while not Eof do
  begin
    ReadLn(Cmd, N);
    Overflow := False;
    while (Length(Cmd) > 0) and (Cmd[Length(Cmd)] = ' ') do
      Delete(Cmd, Length(Cmd), 1);
    if Cmd = 'fact' then
    begin
      SetSmall(F, 1);
      for i := 2 to N do
        MulSmall(F, i);
      WriteLn(N, '! has ', F.Len, ' digits, digit sum ', DigitSum(F),
        ', ', TrailingZeros(F), ' trailing zeros');
      if F.Len <= 60 then
        WriteLn('  ', ToStr(F))
      else
        PrintWrapped(ToStr(F), 50);
    end
    else if Cmd = 'pow2' then
    begin
      SetSmall(P, 1);
      for i := 1 to N do
        MulSmall(P, 2);
      WriteLn('2^', N, ' = ', ToStr(P), ' (', P.Len, ' digits)');
    end
    else if Cmd = 'fib' then
    begin
      SetSmall(A, 0);
      SetSmall(B, 1);
      for i := 2 to N do
      begin
        Add(A, B, C);
        A := B;
        B := C;
      end;
      WriteLn('fib(', N, ') = ', ToStr(B));
    end
    else if Cmd = 'stop' then
    begin
      WriteLn('stopping with code ', N);
      Halt(N);
    end
    else
      WriteLn('unknown command "', Cmd, '"');
    if Overflow then
      WriteLn('  (overflow)');
  end;
  K := 0;
  WriteLn('done ', K);
end.
