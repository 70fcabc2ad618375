unit CharUnit;
{ Types, typed constants and short routine headings for unitchars. }
interface
type
  Color = (Red, Pink, Green, Blue);
  Warm = Pink..Green;
  Tag = packed array[1..4] of char;
  Entry = packed record
    T: Tag;
    W: Warm;
  end;
const
  Hex: array[0..15] of char = '0123456789ABCDEF';
  First: Entry = (T: 'abcd'; W: Green);
function HexOf(b: byte): Tag;
function Hotter(w: Warm): Color;
implementation
function HexOf;
var t: Tag;
begin
  t := '$   ';
  t[2] := Hex[b div 16];
  t[3] := Hex[b mod 16];
  HexOf := t;
end;
function Hotter;
begin
  Hotter := succ(w);
end;
end.
