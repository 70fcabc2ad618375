program SetInclude;
{ Include and Exclude on sets of enumerations, characters and numbers,
  also on fields of array elements. }
type
  TColor = (Red, Green, Blue, Cyan);
  TColors = set of TColor;
  TRec = record
    Cols: TColors;
    Chars: set of Char;
  end;
var
  cs: TColors;
  col: TColor;
  letters: set of Char;
  c: Char;
  r: array[1..2] of TRec;
  nums: set of 0..99;
  i, n: Integer;
begin
  cs := [];
  Include(cs, Blue);
  Include(cs, Red);
  Exclude(cs, Red);
  Include(cs, Cyan);
  for col := Red to Cyan do Write(col in cs, ' ');
  WriteLn;
  letters := [];
  for c := 'a' to 'z' do
    if Ord(c) mod 3 = 0 then Include(letters, c);
  Exclude(letters, 'c');
  Include(letters, 'A');
  n := 0;
  for c := #0 to #255 do if c in letters then begin Write(c); Inc(n); end;
  WriteLn(' ', n);
  r[2].Cols := [Green];
  r[2].Chars := ['x'];
  i := 2;
  Include(r[i].Cols, Red);
  Include(r[i].Chars, 'y');
  Exclude(r[i].Chars, 'x');
  WriteLn(Red in r[2].Cols, Green in r[2].Cols, 'x' in r[2].Chars, 'y' in r[2].Chars);
  nums := [];
  for i := 0 to 99 do if i mod 7 = 0 then Include(nums, i);
  for i := 0 to 99 do if i mod 2 = 0 then Exclude(nums, i);
  for i := 0 to 99 do if i in nums then Write(i, ' ');
  WriteLn;
end.
