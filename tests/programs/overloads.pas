program Overloads;
{ Overloaded procedures and functions chosen by the types and number of
  their arguments, including overloads of the system unit's routines. }
procedure Show(x: Integer);
begin
  writeln('integer ', x);
end;

procedure Show(c: Char);
begin
  writeln('char ', c);
end;

procedure Show(const s: String);
begin
  writeln('string ', s);
end;

procedure Show(x: Double);
begin
  writeln('real ', x:0:2);
end;

procedure Show(a, b: Integer);
begin
  writeln('two integers ', a, ' ', b);
end;

function Max(a, b: Integer): Integer;
begin
  if a > b then Max := a else Max := b;
end;

function Max(a, b, c: Integer): Integer;
begin
  Max := Max(Max(a, b), c);
end;

function Max(a, b: Double): Double;
begin
  if a > b then Max := a else Max := b;
end;

function Describe(b: Boolean): String;
begin
  if b then Describe := 'yes' else Describe := 'no';
end;

function Describe(n: Integer): String;
var
  s: String;
begin
  Str(n, s);
  Describe := '#' + s;
end;

var
  i: Integer;
  r: Double;
begin
  Show(42);
  Show('z');
  Show('hello');
  Show(2.5);
  Show(3, 4);
  i := -7;
  r := 0.126;
  Show(i);
  Show(r);
  writeln(Max(3, 9), ' ', Max(10, 2, 7), ' ', Max(1.5, -2.5):0:1);
  writeln(Describe(True), ' ', Describe(12), ' ', Describe(i < 0));
  writeln(Abs(-3), ' ', Abs(-2.5):0:2, ' ', Sqr(7), ' ', Sqr(1.5):0:2);
end.
