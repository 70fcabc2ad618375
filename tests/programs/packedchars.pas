program PackedChars;
{ Packed structures and arrays of characters used as fixed-length strings:
  assignment from string constants, comparison, writing, typed constants. }
type
  Name8 = packed array[1..8] of char;
  Code3 = array[1..3] of char;
  ZBuf = array[0..9] of char;
  Person = packed record
    Name: Name8;
    Age: byte;
    Code: Code3;
  end;
  Flags = packed set of 0..15;
  Grid = packed array[1..3, 1..4] of char;
  IntFile = packed file of integer;
  Shape = packed record
    case Kind: byte of
      0: (Radius: integer);
      1: (W, H: word);
  end;

const
  Digits: array[0..9] of char = '0123456789';
  Hex: packed array[1..16] of char = '0123456789ABCDEF';
  Blank: Code3 = '   ';
  Short: array[1..6] of char = 'ab';
  Sample: Person = (Name: 'Smith   '; Age: 42; Code: 'XYZ');
  Days: array[1..3] of Code3 = ('Mon', 'Tue', 'Wed');
  Letter: array[1..1] of char = 'q';

var
  a, b: Name8;
  c: Code3;
  z: ZBuf;
  p, q: Person;
  f: Flags;
  g: Grid;
  s: string;
  i, j: integer;
  sh: Shape;

procedure ShowName(const n: Name8);
begin
  writeln('[', n, ']');
end;

procedure SetName(var n: Name8; const text: string);
var
  k: integer;
begin
  for k := 1 to 8 do
    if k <= length(text) then n[k] := text[k] else n[k] := ' ';
end;

function Trimmed(const n: string): string;
var
  t: string;
begin
  t := n;
  while (length(t) > 0) and (t[length(t)] = ' ') do delete(t, length(t), 1);
  Trimmed := t;
end;

function HexByte(v: integer): Code3;
var
  r: Code3;
begin
  r := '$  ';
  r[2] := Hex[v div 16 + 1];
  r[3] := Hex[v mod 16 + 1];
  HexByte := r;
end;

begin
  a := 'abcdefgh';
  b := 'abcdefgh';
  writeln(a);
  write(a, '|', b, '|');
  writeln(a:10, '|', b:3, '|');
  if a = b then writeln('equal') else writeln('different');
  b := 'abcdefgX';
  if a <> b then writeln('different') else writeln('equal');
  if a < b then writeln('less') else writeln('not less');
  if a = 'abcdefgh' then writeln('equals the literal');
  if 'abcdefgh' = a then writeln('the literal equals');
  if a > 'abc' then writeln('longer is greater');

  { An array of characters where a string is wanted. }
  s := a;
  writeln(length(s), ' ', s);
  s := a + '!' + b;
  writeln(s);
  writeln(pos('def', a), ' ', copy(a, 3, 4), ' ', length(a));
  ShowName(a);
  ShowName('12345678');
  SetName(b, 'Jones');
  writeln('[', Trimmed(b), ']');

  { A string variable for an array of characters: cut or padded with #0. }
  s := 'Miller';
  p.Name := s;
  writeln(p.Name, '|', ord(p.Name[7]));
  s := 'abcdefghijk';
  a := s;
  writeln(a);
  ShowName(s);
  s := 'xyz';
  c := s + 'w';
  writeln(c);

  { Characters one by one. }
  a[1] := 'X';
  for i := 8 downto 1 do write(a[i]);
  writeln;

  { A shorter string constant is padded with #0. }
  c := 'ab';
  writeln(ord(c[1]), ' ', ord(c[2]), ' ', ord(c[3]));
  c := 'z';
  writeln(ord(c[1]), ' ', ord(c[2]));

  { An array indexed from 0 reads as a string up to its first #0. }
  z := 'hello';
  writeln('[', z, '] ', length(z));
  s := z;
  writeln(length(s));
  z[2] := #0;
  writeln('[', z, ']');

  { Typed constants. }
  for i := 0 to 9 do write(Digits[9 - i]);
  writeln;
  writeln(Hex[11], Hex[16], ' ', Hex);
  writeln('[', Blank, ']', ord(Short[2]), ' ', ord(Short[3]), ' ', Letter);
  writeln(Sample.Name, Sample.Age, ' ', Sample.Code);
  for i := 1 to 3 do write(Days[i], ' ');
  writeln;
  writeln(HexByte(255), ' ', HexByte(16), ' ', HexByte(171));

  { Packed records of them. }
  p := Sample;
  p.Name := 'Brown   ';
  p.Code := 'ABC';
  q := p;
  writeln(q.Name, ' ', q.Age, ' ', q.Code, ' ', q.Name = p.Name, ' ', q.Name = Sample.Name);

  f := [1, 3, 15];
  f := f + [4];
  for i := 0 to 15 do if i in f then write(i, ' ');
  writeln;

  for i := 1 to 3 do
    for j := 1 to 4 do g[i, j] := chr(ord('a') + (i - 1) * 4 + j - 1);
  for i := 1 to 3 do
  begin
    for j := 1 to 4 do write(g[i][j]);
    write(' ');
  end;
  writeln;

  sh.Kind := 1;
  sh.W := 3;
  sh.H := 4;
  writeln(sh.Kind, ' ', sh.W * sh.H);
end.
