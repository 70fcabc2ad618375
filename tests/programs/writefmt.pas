program WriteFmt;
{ Formatted output: field widths for integers, characters, strings and
  booleans (wider and narrower than the value), width and decimals for
  reals, widths and decimals given by expressions. }
var
  i, w: Integer;
  r: Double;
  s: String;
  b: Byte;
  wd: Word;
  si: ShortInt;
begin
  writeln('[', 42:6, '] [', -42:6, '] [', 42:1, '] [', 123456:3, ']');
  writeln('[', 'x':4, '] [', 'abc':6, '] [', 'toolong':3, ']');
  writeln('[', True:6, '] [', False:2, ']');
  r := 3.14159265;
  writeln('[', r:10:4, '] [', r:0:2, '] [', -r:8:1, '] [', r:1:0, ']');
  r := 1234567.891;
  writeln('[', r:0:3, '] [', r:15:2, ']');
  r := 0.0;
  writeln('[', r:6:2, '] [', r:0:0, ']');
  r := 2;
  r := r / 3;
  writeln('[', r:0:1, '] [', r:0:5, '] [', r:0:9, ']');
  r := -0.75;
  writeln('[', r:0:2, '] [', r:7:3, ']');
  r := 99.996;
  writeln('[', r:0:2, '] [', r:0:1, ']');
  for i := 1 to 5 do
    write(i * i:4);
  writeln;
  w := 3;
  for i := 1 to 4 do
  begin
    write('[', i:w, ']');
    w := w + 1;
  end;
  writeln;
  r := 10.0;
  for i := 0 to 3 do
    write('[', r / 7:8:i, ']');
  writeln;
  s := 'pad';
  writeln('[', s:8, '] [', s:2, '] [', '':3, ']');
  b := 255;
  wd := 65535;
  si := -128;
  writeln(b:5, wd:7, si:6);
  writeln(12:3, 34:3, 56:3);
  writeln(1.5:6:2, 100:5, 'z':2);
end.
