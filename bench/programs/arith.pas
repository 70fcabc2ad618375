program Arith;
{ Nested loops with integer arithmetic: a checksum over a 3000 x 2000 x 8
  iteration space mixing multiplication, division, shifts and logic. }
var
  I, J, K, S, T: Integer;

function Mix(A, B: Integer): Integer;
begin
  Mix := ((A and $FFFFF) * 31 + B) xor (A shr 3);
end;

begin
  S := 0;
  for I := 1 to 3000 do
    for J := 1 to 2000 do
    begin
      T := I * J;
      for K := 0 to 7 do
      begin
        if (T + K) mod 3 = 0 then
          S := S + T div (K + 1)
        else
          S := S - (T shl 1) and 1023;
        S := S and $0FFFFFFF;
      end;
      S := Mix(S, J) and $0FFFFFFF;
    end;
  WriteLn('checksum: ', S);
end.
