{ Insert, Delete, Concat and + at the limits of a string: the result is cut
  at 255 characters (or the variable's own maximum), never dropped. }
program lex_strins;

var
  s, t, u: string;
  s10: string[10];
  s3: string[3];
  i: integer;

procedure Show(const name: string; const v: string);
begin
  if length(v) <= 40 then
    writeln(name, ' ', length(v), ' [', v, ']')
  else
    writeln(name, ' ', length(v), ' [', copy(v, 1, 12), '...', copy(v, length(v) - 11, 12), ']');
end;

function Fill(c: char; n: integer): string;
var r: string; k: integer;
begin
  r := '';
  for k := 1 to n do r := r + c;
  Fill := r;
end;

begin
  s := Fill('a', 255);
  Insert('XY', s, 1);
  Show('front', s);
  s := Fill('a', 255);
  Insert('XY', s, 100);
  Show('middle', s);
  writeln(s[99], s[100], s[101], s[102]);
  s := Fill('a', 255);
  Insert('XY', s, 255);
  Show('at 255', s);
  s := Fill('a', 255);
  Insert('XY', s, 256);
  Show('at 256', s);
  s := Fill('a', 254);
  Insert('XYZ', s, 254);
  Show('254+3', s);
  writeln(s[253], s[254], s[255]);
  s := Fill('b', 200);
  Insert(Fill('c', 100), s, 50);
  Show('long', s);
  writeln(s[49], s[50], s[149], s[150]);

  s := 'hello';
  Insert('>>', s, 0);
  Show('index 0', s);
  s := 'hello';
  Insert('>>', s, -5);
  Show('index -5', s);
  s := 'hello';
  Insert('<<', s, 6);
  Show('index 6', s);
  s := 'hello';
  Insert('<<', s, 99);
  Show('index 99', s);
  s := 'hello';
  Insert('', s, 3);
  Show('empty', s);
  s := '';
  Insert('abc', s, 1);
  Show('into empty', s);
  s := 'abc';
  Insert(s, s, 2);
  Show('itself', s);

  s10 := '0123456789';
  Insert('AB', s10, 1);
  Show('s10 front', s10);
  s10 := '0123456789';
  Insert('AB', s10, 10);
  Show('s10 at 10', s10);
  s10 := '0123';
  Insert('ABCDEFGHIJKL', s10, 3);
  Show('s10 long', s10);
  s3 := 'xyz';
  Insert('-', s3, 2);
  Show('s3', s3);

  s := 'abcdefghij';
  Delete(s, 3, 2); Show('del 3,2', s);
  s := 'abcdefghij';
  Delete(s, 8, 100); Show('del 8,100', s);
  s := 'abcdefghij';
  Delete(s, 11, 1); Show('del 11,1', s);
  s := 'abcdefghij';
  Delete(s, 1, 0); Show('del 1,0', s);
  s := 'abcdefghij';
  Delete(s, 10, 1); Show('del 10,1', s);
  s := 'abcdefghij';
  Delete(s, 1, 10); Show('del all', s);
  s := 'abcdefghij';
  Delete(s, 2, -3); Show('del neg', s);
  s := 'abcdefghij';
  Delete(s, 5, maxint); Show('del maxint', s);

  t := Fill('t', 200);
  u := Fill('u', 100);
  s := t + u;
  Show('plus', s);
  s := Concat(t, u);
  Show('concat', s);
  s := Concat(u, t, 'zz');
  Show('concat3', s);
  s10 := t + u;
  Show('s10 plus', s10);
  s10 := 'abc' + 'defgh' + 'ijklmnop';
  Show('s10 sum', s10);
  s := '';
  for i := 1 to 300 do s := s + chr(ord('0') + i mod 10);
  Show('grown', s);
  s := Fill('a', 250) + 'bcdefghij';
  Show('tail cut', s);
  writeln(pos('bcdef', s), ' ', pos('g', s));
end.
