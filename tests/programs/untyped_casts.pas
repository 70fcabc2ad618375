program untyped_casts;
{ Untyped VAR and CONST parameters taken as integers, characters, reals,
  byte arrays (typecast, ABSOLUTE, through a pointer) and addresses. }
type
  TBytes = array[0..1023] of byte;
  PBytes = ^TBytes;
var
  x: integer;
  w: word;
  c: char;
  arr: array[1..4] of byte;
  p: pointer;
  r: real;
  i: integer;

procedure SetInt(var v; value: integer);
begin
  Integer(v) := value;
end;

function GetInt(const v): integer;
begin
  GetInt := Integer(v);
end;

procedure Bytes(var buf; n: integer);
var b: TBytes absolute buf;
    i: integer;
begin
  for i := 0 to n - 1 do b[i] := b[i] + i;
end;

procedure ViaPointer(var buf; n: integer);
var pb: PBytes;
    i: integer;
begin
  pb := @buf;
  for i := 0 to n - 1 do Inc(pb^[i], 10);
  for i := 0 to n - 1 do Inc(PBytes(@buf)^[i]);
end;

procedure SetChar(var v; ch: char);
begin
  Char(v) := ch;
end;

procedure SetReal(var v; x: real);
begin
  Real(v) := x;
end;

function GetReal(const v): real;
begin
  GetReal := Real(v) * 2;
end;

function Addr2(var v): pointer;
begin
  Addr2 := @v;
end;

begin
  SetInt(x, 1234);
  writeln(x, ' ', GetInt(x));
  w := 7;
  writeln(x);
  arr[1] := 1; arr[2] := 2; arr[3] := 3; arr[4] := 4;
  Bytes(arr, 4);
  writeln(arr[1], ' ', arr[2], ' ', arr[3], ' ', arr[4]);
  ViaPointer(arr[2], 3);
  writeln(arr[1], ' ', arr[2], ' ', arr[3], ' ', arr[4]);
  SetChar(c, 'Q');
  writeln(c);
  SetReal(r, 2.75);
  writeln(r:0:3, ' ', GetReal(r):0:3);
  SetInt(i, GetInt(x) + Ord(Char(c)));
  writeln(i);
  p := Addr2(x);
  writeln(p = @x);
end.
