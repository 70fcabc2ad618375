{ Reals written and converted with every kind of width: none (the full
  form), 0 and widths below the minimum (the shortest form), growing widths,
  widths with decimals, negative numbers, and the same through Str. }
program lex_realfmt;

var
  x, y, z, big, small: double;
  s: string;
  w, code: integer;
  r: real;

function Half(v: double): double;
begin
  Half := v / 2;
end;

function Twice(v: integer): integer;
begin
  Twice := v * 2;
end;

function Twice(v: double): double;
begin
  Twice := v * 2;
end;

begin
  x := 3.14159;
  y := -2.5;
  z := 0.0;
  big := 1.5e+10;
  small := 2.5e-7;
  writeln('[', x, '] [', y, '] [', z, ']');
  writeln('[', x:0, '] [', x:1, '] [', x:5, '] [', x:8, '] [', x:9, ']');
  writeln('[', y:0, '] [', y:1, '] [', y:9, '] [', y:10, ']');
  writeln('[', z:0, '] [', big:0, '] [', small:0, ']');
  for w := 8 to 14 do
    writeln(w:2, ' [', x:w, '] [', y:w, ']');
  writeln('[', x:24, '] [', x:30, ']');
  writeln('[', x:0:2, '] [', x:1:3, '] [', x:10:4, '] [', y:0:1, '] [', y:8:0, ']');
  writeln('[', big:0:0, '] [', small:0:9, '] [', z:0:3, ']');
  writeln('[', x:-1, '] [', x:-3:2, ']');
  w := 0;
  writeln('[', x:w, '] [', x:w:w, ']');
  writeln('[', Half(x), '] [', Half(x):0, '] [', sqrt(x):0, '] [', sqrt(x), ']');
  writeln('[', Twice(x), '] [', Twice(x):0, '] [', Twice(3), ']');
  writeln('[', x * 2, '] [', -x, '] [', -x:0, '] [', x + y:0, ']');
  r := 100;
  writeln('[', r, '] [', r:0, '] [', r:0:0, ']');

  str(x, s); writeln('[', s, ']');
  str(x:0, s); writeln('[', s, ']');
  str(x:1, s); writeln('[', s, ']');
  str(y:0, s); writeln('[', s, ']');
  str(x:12, s); writeln('[', s, ']');
  str(x:0:3, s); writeln('[', s, ']');
  str(y:8:2, s); writeln('[', s, ']');
  for w := 0 to 10 do
  begin
    str(x:w, s);
    write('[', s, ']');
  end;
  writeln;

  val('1.5E+2', x, code); writeln(x:0:2, ' ', code);
  val('-3.25e-1', x, code); writeln(x:0:4, ' ', code);
  val('12.5x', x, code); writeln(code);
  val('', x, code); writeln(code);
  val('1e', x, code); writeln(code);
  val('  7', w, code); writeln(w, ' ', code);
  val('2147483647', w, code); writeln(w, ' ', code);
  val('-2147483648', w, code); writeln(w, ' ', code);
  val('12a', w, code); writeln(code);
  val('$FF', w, code); writeln(w, ' ', code);
end.
