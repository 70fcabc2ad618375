program RegCalls;
{ Routines that take their parameters in registers, calling each other with
  the parameters in another order, in expressions and through other calls. }
var
  total: Integer;

function Diff(a, b: Integer): Integer; register;
begin
  Diff := a - b;
end;

function Mix(a, b, c: Integer): Integer; register;
begin
  Mix := a * 100 + b * 10 + c;
end;

function Swapped(a, b: Integer): Integer; register;
begin
  Swapped := Diff(b, a);
end;

function Rotated(a, b, c: Integer): Integer; register;
begin
  Rotated := Mix(c, a, b) + Mix(b, c, a);
end;

function Same(a, b: Integer): Integer; register;
begin
  Same := Diff(a, a) + Diff(b, b) + Diff(a, b);
end;

function Nested(a, b, c: Integer): Integer; register;
begin
  Nested := Mix(Diff(c, b), Diff(b, a), a + c);
end;

function Twice(a, b: Integer): Integer; register;
begin
  Twice := Diff(b * 2, a + b) + a;
end;

procedure Show(a, b, c: Integer); register;
begin
  writeln(a, ' ', b, ' ', c);
  total := total + Mix(b, c, a);
end;

procedure Relay(a, b, c: Integer); register;
begin
  Show(c, b, a);
  Show(b, a, c);
  Show(a, a, b);
end;

function Chars(x, y: Char): Integer; register;
begin
  Chars := Ord(x) * 1000 + Ord(y);
end;

function SwapChars(x, y: Char): Integer; register;
begin
  SwapChars := Chars(y, x);
end;

begin
  total := 0;
  writeln(Swapped(10, 3));
  writeln(Rotated(1, 2, 3));
  writeln(Same(7, 2));
  writeln(Nested(1, 5, 9));
  writeln(Twice(4, 7));
  Relay(1, 2, 3);
  writeln(total);
  writeln(SwapChars('A', 'b'));
end.
