{ Set constructors with elements that a set cannot hold: a value outside
  0..255 is no element (with range checks off), and adding it changes no
  memory beside the set. Open array constructors keep every value.
  Expected output written by hand (the other compiler's sets differ for
  such values). }
program ty_setelements;

type
  Guard = array[0..63] of Byte;

var
  Total: Integer;

procedure Show(const s: set of Byte);
var
  i, n: Integer;
begin
  n := 0;
  for i := 0 to 255 do
    if i in s then
    begin
      Write(i, ' ');
      Inc(n);
    end;
  WriteLn('(', n, ')');
end;

function Sum(const a: array of Integer): Integer;
var
  i, t: Integer;
begin
  t := 0;
  for i := 0 to High(a) do t := t + a[i];
  Sum := t;
end;

procedure Build(lo, hi, single: Integer);
var
  g1: Guard;
  s: set of Byte;
  g2: Guard;
  i, bad: Integer;
begin
  for i := 0 to 63 do begin g1[i] := 0; g2[i] := 0; end;
  s := [single, 7, lo..hi];
  Show(s);
  s := [single];
  Show(s);
  s := [lo..hi] + [single - 1, single + 1];
  Show(s);
  bad := 0;
  for i := 0 to 63 do
    if (g1[i] <> 0) or (g2[i] <> 0) then Inc(bad);
  WriteLn('guard bytes changed: ', bad);
end;

var
  c: Char;
  b: Byte;
  w: Word;
  si: ShortInt;
  cs: set of Char;
  bs: set of Byte;
begin
  Build(250, 1000, -1);
  Build(-20, 3, 300);
  Build(-100000, -5, 256);
  Build(10, 12, 255);
  Build(5, 4, 0);
  { elements of narrow types: Byte, Word, ShortInt }
  b := 200; w := 256; si := -1;
  bs := [b, w, si, 100];
  Show(bs);
  w := 255;
  bs := [w];
  Show(bs);
  c := 'q';
  cs := [c, 'a'..'c'];
  WriteLn('q' in cs, ' ', 'b' in cs, ' ', 'z' in cs);
  { membership of values beyond the set }
  Total := 0;
  for Total := -300 to 600 do
    if Total in [1, 3, 255] then Write(Total, ' ');
  WriteLn;
  WriteLn(Sum([-1, 300, 70000, -5]));
end.
