program Nested;
{ Nested routines working on their parents' locals and parameters through
  the static link: a running checksum over many short calls. }
var
  Total: Integer;

procedure Outer(N: Integer);
var
  Acc, Step: Integer;

  procedure Middle(K: Integer);
  var
    Local: Integer;

    procedure Inner(M: Integer);
    begin
      Acc := (Acc + M * Step + K) and $FFFFFF;
      Inc(Local);
    end;

  begin
    Local := 0;
    Inner(K);
    Inner(K + 1);
    Inner(K xor 5);
    Step := (Step + Local) and 255;
  end;

  function Twice(X: Integer): Integer;
  begin
    Twice := X + X + Acc mod 7;
  end;

var
  I: Integer;
begin
  Acc := N;
  Step := 1;
  for I := 1 to 8000000 do
  begin
    Middle(I and 1023);
    Acc := Twice(Acc) and $FFFFFF;
  end;
  Total := Total + Acc;
end;

begin
  Total := 0;
  Outer(3);
  Outer(11);
  WriteLn('nested: ', Total);
end.
