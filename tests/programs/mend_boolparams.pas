program MendBoolParams;
{ Boolean value parameters take a full stack slot like char and byte
  parameters: routines with two or more boolean parameters, mixed with
  other parameters, called with constants, variables and expressions. }
var
  a, b: Boolean;
  n: Integer;

function Both(p, q: Boolean): Boolean;
begin
  Both := p and q;
end;

function Either(p, q: Boolean): Boolean;
begin
  Either := p or q;
end;

function Code(p, q, r: Boolean): Integer;
begin
  Code := Ord(p) * 100 + Ord(q) * 10 + Ord(r);
end;

function Mixed(p: Boolean; k: Integer; q: Boolean; c: Char): Integer;
begin
  Mixed := Ord(p) * 1000 + k * 10 + Ord(q) + Ord(c) * 10000;
end;

procedure Table(x, y: Boolean);
begin
  writeln(x:6, y:6, (x and y):6, (x or y):6, (x xor y):6, (not x):6);
end;

begin
  Table(False, False);
  Table(False, True);
  Table(True, False);
  Table(True, True);
  writeln(Both(True, True), ' ', Both(True, False), ' ', Either(False, True), ' ', Either(False, False));
  a := True; b := False;
  writeln(Both(a, not b), ' ', Either(b, a), ' ', Both(a, b or a), ' ', Either(b and a, b));
  for n := 0 to 7 do
    write(Code(n and 4 <> 0, n and 2 <> 0, Odd(n)), ' ');
  writeln;
  writeln(Mixed(True, 5, True, 'A'), ' ', Mixed(False, -3, True, 'B'), ' ', Mixed(a, 7, b, 'C'));
end.
