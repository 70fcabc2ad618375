program Booleans;
{ Boolean values and operators (and, or, not, xor) used as values, stored
  in variables and arrays, passed to routines, and used in conditions,
  including short expressions with side effects in the operands. }
var
  a, b, c: Boolean;
  t: array[1..4] of Boolean;
  i, calls: Integer;

function Check(v: Boolean): Boolean;
begin
  calls := calls + 1;
  Check := v;
end;

function IsEven(n: Integer): Boolean;
begin
  IsEven := n mod 2 = 0;
end;

procedure Table(x, y: Boolean);
begin
  writeln(x:6, y:6, x and y:6, x or y:6, x xor y:6, not x:6);
end;

begin
  Table(False, False);
  Table(False, True);
  Table(True, False);
  Table(True, True);

  a := True;
  b := not a;
  c := a and not b or b;
  writeln(a, ' ', b, ' ', c);
  c := (a or b) and not (a and b);
  writeln('xor by hand: ', c, ' ', a xor b);

  for i := 1 to 4 do
    t[i] := IsEven(i) or (i = 1);
  for i := 1 to 4 do
    write(t[i], ' ');
  writeln;

  calls := 0;
  if Check(True) and Check(False) then writeln('wrong');
  if Check(False) or Check(True) then writeln('or taken');
  writeln('calls made: ', calls >= 3);

  i := 0;
  while not (i >= 3) do
    i := i + 1;
  writeln('i = ', i);

  a := (1 < 2) = (3 < 4);
  writeln('equal comparisons: ', a);
  b := IsEven(3) xor IsEven(4);
  writeln('xor of calls: ', b);
  writeln(Ord(False), ' ', Ord(True), ' ', Ord(a), ' ', Succ(False), ' ', Pred(True));
  c := False;
  for i := 1 to 5 do
    c := c xor IsEven(i);
  writeln('running xor: ', c);
  if not c then writeln('not c') else writeln('c');
  i := 7;
  if (i > 2) and (i < 10) and not IsEven(i) then writeln('i odd in range');
end.
