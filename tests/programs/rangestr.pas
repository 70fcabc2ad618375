{ Range checks ($R+): an index beyond the declared maximum length of a
  string ends the program with run-time error 201. }
program RangeStr;
{$R+}
var
  name: string[8];
  i: Integer;
begin
  name := 'abcdefgh';
  for i := 1 to 9 do begin
    name[i] := UpCase(name[i]);
    WriteLn(i, ' ', name);
  end;
  WriteLn('not reached');
end.
