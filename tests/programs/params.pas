program Params;
{ Value, var and const parameters of integers, chars, reals, strings,
  records and arrays; a value parameter changed in the callee leaves the
  caller's variable alone; var parameters alias; many parameters. }
type
  Pair = record
    a, b: Integer;
  end;
  IntArr = array[1..5] of Integer;
var
  i, j: Integer;
  c: Char;
  r: Double;
  s: String;
  p: Pair;
  arr: IntArr;

procedure ByValue(x: Integer; s: String; p: Pair; a: IntArr);
begin
  x := x + 100;
  s := s + '!';
  p.a := -1;
  a[1] := -1;
  writeln('inside: ', x, ' ', s, ' ', p.a, ' ', a[1]);
end;

procedure ByVar(var x: Integer; var s: String; var p: Pair; var a: IntArr);
begin
  x := x + 100;
  s := s + '!';
  p.a := -1;
  a[1] := -1;
end;

function SumConst(const a: IntArr; const p: Pair): Integer;
var
  k, t: Integer;
begin
  t := p.a * p.b;
  for k := 1 to 5 do
    t := t + a[k];
  SumConst := t;
end;

procedure Swap(var x, y: Integer);
var
  t: Integer;
begin
  t := x;
  x := y;
  y := t;
end;

procedure NextChar(var ch: Char; var count: Integer);
begin
  ch := Succ(ch);
  count := count + 1;
end;

procedure Scale(var v: Double; factor: Double);
begin
  v := v * factor;
end;

function Many(a, b, c, d, e, f, g, h: Integer): Integer;
begin
  Many := a - b + c - d + e - f + g - h * 2;
end;

function ConstOrd(const n: Integer; const c: Char; const flag: Boolean): Integer;
begin
  if flag then ConstOrd := n + Ord(c) else ConstOrd := n - Ord(c);
end;

procedure Twice(var x: Integer);
begin
  x := x * 2;
end;

begin
  i := 1;
  s := 'text';
  p.a := 3;
  p.b := 4;
  for j := 1 to 5 do arr[j] := j;
  ByValue(i, s, p, arr);
  writeln('after value: ', i, ' ', s, ' ', p.a, ' ', arr[1]);
  writeln('const sum: ', SumConst(arr, p));
  ByVar(i, s, p, arr);
  writeln('after var: ', i, ' ', s, ' ', p.a, ' ', arr[1]);

  i := 5;
  j := 9;
  Swap(i, j);
  writeln('swapped: ', i, ' ', j);
  Swap(arr[2], arr[5]);
  writeln('swapped elements: ', arr[2], ' ', arr[5]);

  c := 'a';
  j := 0;
  NextChar(c, j);
  NextChar(c, j);
  writeln(c, ' ', j);

  r := 1.5;
  Scale(r, 4);
  Scale(r, 0.25);
  writeln(r:0:3);

  writeln(Many(1, 2, 3, 4, 5, 6, 7, 8));
  i := 3;
  Twice(i);
  Twice(i);
  writeln(i);
  Twice(arr[3]);
  writeln(arr[3]);
  Twice(p.b);
  writeln(p.b);
  writeln(ConstOrd(1000, 'A', True), ' ', ConstOrd(i, c, False));
end.
