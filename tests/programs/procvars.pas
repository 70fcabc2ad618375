program ProcVars;
{ Procedural types: variables holding procedures and functions, passing
  them as parameters, arrays of them, and a record with a procedural field
  called as ops[i].fn(x). }
type
  IntFunc = function(x: Integer): Integer;
  BinOp = function(a, b: Integer): Integer;
  Action = procedure(const msg: String);
  Op = record
    name: String[8];
    fn: IntFunc;
  end;
var
  f: IntFunc;
  ops: array[1..4] of Op;
  bins: array[1..3] of BinOp;
  act: Action;
  i: Integer;

function Twice(x: Integer): Integer;
begin
  Twice := x * 2;
end;

function Square(x: Integer): Integer;
begin
  Square := x * x;
end;

function Negate(x: Integer): Integer;
begin
  Negate := -x;
end;

function Succ10(x: Integer): Integer;
begin
  Succ10 := x + 10;
end;

function Add(a, b: Integer): Integer;
begin
  Add := a + b;
end;

function Sub(a, b: Integer): Integer;
begin
  Sub := a - b;
end;

function Mul(a, b: Integer): Integer;
begin
  Mul := a * b;
end;

procedure Shout(const msg: String);
begin
  writeln(msg, '!');
end;

procedure Whisper(const msg: String);
begin
  writeln('(', msg, ')');
end;

function Apply(g: IntFunc; x: Integer): Integer;
begin
  Apply := g(x);
end;

function Fold(op: BinOp; start, n: Integer): Integer;
var
  k, acc: Integer;
begin
  acc := start;
  for k := 1 to n do
    acc := op(acc, k);
  Fold := acc;
end;

begin
  f := Twice;
  writeln(f(21));
  f := Square;
  writeln(f(12), ' ', f(f(3)));
  writeln(Apply(Negate, 5), ' ', Apply(Succ10, 5));

  ops[1].name := 'double';
  ops[1].fn := Twice;
  ops[2].name := 'square';
  ops[2].fn := Square;
  ops[3].name := 'negate';
  ops[3].fn := Negate;
  ops[4].name := 'plus10';
  ops[4].fn := Succ10;
  for i := 1 to 4 do
    writeln(ops[i].name:8, ' 7 -> ', ops[i].fn(7));
  writeln('chained: ', ops[4].fn(ops[2].fn(ops[1].fn(3))));

  bins[1] := Add;
  bins[2] := Sub;
  bins[3] := Mul;
  for i := 1 to 3 do
    write(bins[i](20, 4), ' ');
  writeln;
  writeln(Fold(Add, 0, 10), ' ', Fold(Mul, 1, 6), ' ', Fold(Sub, 100, 4));

  act := Shout;
  act('hello');
  act := Whisper;
  act('quiet');
end.
