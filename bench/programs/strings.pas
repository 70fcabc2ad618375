program Strings;
{ String building: concatenation, Copy, Pos, Length, Insert, Delete and
  character access on short strings, with a checksum over the results. }
var
  S, T, U: string;
  I, J, Sum, Found: Integer;

function Checksum(const X: string): Integer;
var
  K, C: Integer;
begin
  C := Length(X);
  for K := 1 to Length(X) do
    C := (C * 31 + Ord(X[K])) and $FFFFFF;
  Checksum := C;
end;

begin
  T := 'the quick brown fox jumps over the lazy dog';
  Sum := 0;
  Found := 0;
  for I := 1 to 60000 do
  begin
    S := '';
    for J := 1 to 60 do
    begin
      S := S + Copy(T, (I + J) mod Length(T) + 1, 1) + 'ab';
      if Length(S) > 200 then
        Delete(S, 1, 50);
    end;
    U := Copy(S, 10, 40);
    Insert('xyz', U, 5);
    if Pos('zab', S) > 0 then Inc(Found);
    Found := Found + Pos('o', U) + Pos('lazy', T);
    Sum := (Sum + Checksum(U) + Length(S)) and $FFFFFF;
  end;
  WriteLn('strings: ', Sum, ' found: ', Found);
end.
