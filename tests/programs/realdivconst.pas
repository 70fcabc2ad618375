program realdivconst;
{ real division by a constant gives the same value as division by a variable }
const
  Ten = 10;
  Thousand = 1000.0;
var
  r, d, x, y: Double;
  e: Extended;
  s: Single;
  i, bad: Integer;
begin
  r := 7;
  d := 10;
  Writeln(r / 10 = r / d);
  Writeln(r / Ten = r / d);
  bad := 0;
  d := 1000;
  for i := 0 to 999 do
  begin
    x := i;
    if x / 1000 <> x / d then Inc(bad);
    if x / Thousand <> x / d then Inc(bad);
    if i / 1000 <> i / d then Inc(bad);
  end;
  Writeln('differences: ', bad);
  bad := 0;
  d := 3;
  for i := 1 to 300 do
  begin
    x := i * 0.1;
    if x / 3 <> x / d then Inc(bad);
    if x / 3.0 <> x / d then Inc(bad);
  end;
  d := 7;
  for i := 1 to 300 do
  begin
    x := i;
    if x / 7 <> x / d then Inc(bad);
  end;
  Writeln('differences: ', bad);
  { powers of two stay exact }
  x := 12.5;
  Writeln(x / 2:0:4, ' ', x / 0.5:0:4, ' ', x / 8:0:6, ' ', x / 1024:0:10, ' ', x / -4:0:4);
  Writeln(x / 1:0:4, ' ', x / -1:0:4);
  y := 1;
  Writeln(y / 3:0:15);
  Writeln(10 / 4:0:2, ' ', 1 / 3:0:12);
  e := 2;
  Writeln(e / 10:0:15);
  s := 1.5;
  Writeln(s / 10:0:6);
  Writeln(Trunc(r / 10 * 10 + 0.5));
  { division in a constant expression }
  x := Thousand / 8;
  Writeln(x:0:3);
end.
