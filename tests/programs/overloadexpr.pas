program OverloadExpr;
{ Calls of overloaded functions inside expressions: each call has the result
  type of the overload its arguments choose. }
function F(a: integer): integer; begin F := a * 10 end;
function F(s: string): string; begin F := s + '!' end;
function G(a: integer): integer; begin G := a + 1 end;
function G(a: real): real; begin G := a / 2 end;
function H(c: char): char; begin H := upcase(c) end;
function H(b: byte; w: integer): integer; begin H := b + w end;
procedure P(a: integer; s: string); begin writeln('int ', a, ' ', s) end;
procedure P(a: real; s: string); begin writeln('real ', a:0:2, ' ', s) end;
var x: integer; r: real; s: string; ch: char;
begin
  x := F(3) * 2; writeln(x);
  s := F('ab') + 'c'; writeln(s, ' ', length(F('xyz')));
  writeln(F(4) + 1);
  r := G(2.5) * 2; writeln(r:0:2);
  writeln(G(3) * 2, ' ', G(3.0) * 2:0:2);
  ch := H('q'); writeln(ch, ' ', H(2, 40));
  writeln(H('a') = 'A');
  P(5, 'five'); P(2.5, 'x');
  writeln(F(F(2)) + G(1));
end.
