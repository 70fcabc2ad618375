program PoolData;
{ Typed constants (writable data of their own) whose values equal literals
  used before and after them; changing a typed constant leaves the
  literals alone. }

procedure First;
var
  x: Double;
begin
  x := 2.5;
  writeln(x:0:2, ' ', 0.75:0:2);
end;

procedure Second;
const
  Rate: Double = 2.5;
  Quarter: Double = 0.75;
  Count: Integer = 7;
  Name: String[10] = 'abc';
begin
  writeln(Rate:0:2, ' ', Quarter:0:2, ' ', Count, ' ', Name);
  Rate := Rate * 2;
  Quarter := 0.5;
  Count := Count + 1;
  Name := 'xyz';
  writeln(Rate:0:2, ' ', Quarter:0:2, ' ', Count, ' ', Name);
end;

procedure Third;
var
  y: Double;
begin
  y := 2.5;
  writeln(y:0:2, ' ', 0.75:0:2, ' ', 7, ' ', 'abc');
end;

begin
  First;
  Second;
  Third;
  Second;
end.
