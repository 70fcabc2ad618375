program MendRegConst;
{ Adding a constant to a value held in a register parameter leaves the
  parameter unchanged: REGISTER routines compute a + 1, a + c, a - 1,
  a + (-5), b + 100 and then use a and b again, in assignments,
  arguments, conditions and loops. }
var
  g: Integer;

function AddOne(a: Integer): Integer; register;
var
  t: Integer;
begin
  t := a + 1;
  AddOne := t * 1000 + a;
end;

function Mix(a, b: Integer): Integer; register;
var
  t, u: Integer;
begin
  t := a + 1;
  u := b + 100;
  t := t + (a + 5) + (b - 1);
  Mix := t * 10 + u + a * b;
end;

function Three(a, b, c: Integer): Integer; register;
var
  t: Integer;
begin
  t := (a + 1) * (b + 2) * (c + 3);
  t := t + (a - 1) + (b + (-5)) + (c - 10);
  Three := t + a + b + c;
end;

function Chain(a: Integer): Integer; register;
begin
  Chain := (a + 1) + (a + 2) + (a + 3) + a;
end;

procedure Loop(a, b: Integer); register;
var
  k: Integer;
begin
  for k := a + 1 to b + 1 do
    write(' ', k, ':', a, ',', b);
  writeln;
  if a + 1 = b then writeln('next');
  if a + 1 > b then writeln('a + 1 > b, a = ', a) else writeln('a + 1 <= b, a = ', a);
end;

function Store(a: Integer): Integer; register;
begin
  g := a + 7;
  Store := a;
end;

function Twice(k: Integer): Integer;
begin
  Twice := k * 2;
end;

function Pass(a, b: Integer): Integer; register;
begin
  Pass := Twice(a + 1) + Twice(b + 3) + a + b;
end;

function Bytes(a: Byte; b: Word): Integer; register;
var
  t: Integer;
begin
  t := a + 1;
  t := t + (b + 1);
  Bytes := t * 7 + a * 3 + b;
end;

begin
  writeln(AddOne(5), ' ', AddOne(-1), ' ', AddOne(1000000));
  writeln(Mix(1, 2), ' ', Mix(-10, 20));
  writeln(Three(1, 2, 3), ' ', Three(10, -20, 30));
  writeln(Chain(10), ' ', Chain(-3));
  Loop(1, 4);
  Loop(3, 4);
  Loop(5, 2);
  writeln(Store(10), ' ', g);
  writeln(Pass(1, 2), ' ', Pass(10, 20));
  writeln(Bytes(200, 60000), ' ', Bytes(255, 65534));
end.
