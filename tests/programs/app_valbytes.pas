program ValBytes;
{ Val into variables narrower than an integer: elements of byte and word
  arrays and byte fields of records get their value without touching
  their neighbours. }
type
  TPixel = record
    R, G, B, A: Byte;
  end;
var
  bytes: array[1..6] of Byte;
  words: array[1..3] of Word;
  small: array[1..3] of Shortint;
  px: array[1..2] of TPixel;
  s: string;
  i, p, code, bad: Integer;

function NextNumber(var s: string): string;
var
  p: Integer;
begin
  p := Pos(',', s);
  if p = 0 then p := Length(s) + 1;
  NextNumber := Copy(s, 1, p - 1);
  Delete(s, 1, p);
end;

begin
  for i := 1 to 6 do bytes[i] := 200 + i;
  s := '10,20,30';
  for i := 1 to 3 do
    Val(NextNumber(s), bytes[2 * i], code);
  for i := 1 to 6 do Write(bytes[i], ' ');
  WriteLn;
  for i := 1 to 3 do words[i] := 60000 + i;
  Val('1234', words[2], code);
  WriteLn(words[1], ' ', words[2], ' ', words[3]);
  for i := 1 to 3 do small[i] := -i;
  Val('-100', small[2], code);
  WriteLn(small[1], ' ', small[2], ' ', small[3]);
  s := '255,128,0,64,1,2,3,x';
  bad := 0;
  for p := 1 to 2 do
    with px[p] do
    begin
      Val(NextNumber(s), R, code); if code <> 0 then Inc(bad);
      Val(NextNumber(s), G, code); if code <> 0 then Inc(bad);
      Val(NextNumber(s), B, code); if code <> 0 then Inc(bad);
      Val(NextNumber(s), A, code); if code <> 0 then Inc(bad);
    end;
  for p := 1 to 2 do
    with px[p] do
      WriteLn('pixel ', p, ': ', R, ' ', G, ' ', B, ' ', A);
  WriteLn('bad fields: ', bad);
end.
