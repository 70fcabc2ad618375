program MendBoolOps;
{ or, and and not of booleans, both as values (stored, passed, written)
  and as conditions (if, while, repeat): boolean variables, nested and/or,
  comparisons, function results and not of variables and expressions. }
var
  a, b, c, d, r: Boolean;
  x, y, z, i, n: Integer;
  flags: array[0..7] of Boolean;

function T: Boolean;
begin
  T := True;
end;

function F: Boolean;
begin
  F := False;
end;

function Odd3(k: Integer): Boolean;
begin
  Odd3 := k mod 3 = 1;
end;

function Neg(p: Boolean): Boolean;
begin
  Neg := not p;
end;

procedure Show(const s: String; v: Boolean);
begin
  writeln(s, ' ', v);
end;

begin
  { all combinations of three variables, as values and as conditions }
  for n := 0 to 7 do
  begin
    a := n and 4 <> 0;
    b := n and 2 <> 0;
    c := n and 1 <> 0;
    r := a or b;
    write(Ord(a), Ord(b), Ord(c), ': ', Ord(r));
    r := a and b;
    write(' ', Ord(r));
    r := (a or b) and c;
    write(' ', Ord(r));
    r := a or (b and c);
    write(' ', Ord(r));
    r := (a and b) or (b and c) or (a and c);
    write(' ', Ord(r));
    r := not a or not b;
    write(' ', Ord(r));
    r := not (a or b) and not c;
    write(' ', Ord(r));
    r := not (a and (b or not c));
    write(' ', Ord(r));
    write(' |');
    if a or b then write(' 1') else write(' 0');
    if a and b then write(' 1') else write(' 0');
    if (a or b) and c then write(' 1') else write(' 0');
    if a or (b and c) then write(' 1') else write(' 0');
    if (a and b) or (b and c) or (a and c) then write(' 1') else write(' 0');
    if not a or not b then write(' 1') else write(' 0');
    if not (a or b) and not c then write(' 1') else write(' 0');
    if not (a and (b or not c)) then write(' 1') else write(' 0');
    writeln;
  end;

  { comparisons combined with and/or, as values and conditions }
  x := 5; y := 10; z := -3;
  r := (x < y) and (y < z);
  Show('x<y and y<z', r);
  r := (x < y) or (y < z);
  Show('x<y or y<z', r);
  r := (x > y) or (z < 0) and (x <> 5);
  Show('x>y or z<0 and x<>5', r);
  r := ((x > y) or (z < 0)) and (x = 5);
  Show('(x>y or z<0) and x=5', r);
  r := not ((x >= 5) and (y <= 10)) or (z = -3);
  Show('not(x>=5 and y<=10) or z=-3', r);
  r := not ((x >= 5) and (y <= 10));
  Show('not(x>=5 and y<=10)', r);
  if (x < y) and (y > z) and (z < x) then writeln('chain and taken');
  if (x > y) or (y < z) or (z > x) then writeln('wrong') else writeln('chain or not taken');
  if (x > y) or (y < z) or (z < x) then writeln('chain or taken at the end');

  { function results }
  Show('T or F', T or F);
  Show('F or T', F or T);
  Show('T and F', T and F);
  Show('T and T', T and T);
  Show('F or F', F or F);
  Show('not T', not T);
  Show('not F and T', not F and T);
  Show('not (F or F)', not (F or F));
  Show('Neg(T and not F)', Neg(T and not F));
  Show('Neg(F or (x > 4))', Neg(F or (x > 4)));
  Show('Neg((a or b) and c)', Neg((a or b) and c));
  Show('Neg(a and F or not c)', Neg(a and F or not c));
  Show('Neg(Neg(T) or Neg(F))', Neg(Neg(T) or Neg(F)));
  Show('Neg(T) and Neg(F)', Neg(T) and Neg(F));
  writeln(T or F, ' ', T and F, ' ', not T, ' ', not (T and F));
  if T and not F then writeln('T and not F taken');
  if not T or F then writeln('wrong') else writeln('not T or F not taken');

  { not of variables and expressions stored and used }
  a := True; b := False;
  c := not a;
  d := not b;
  writeln(a, ' ', b, ' ', c, ' ', d, ' ', not c, ' ', not d);
  c := not c;
  d := not (not d);
  writeln(c, ' ', d);
  c := not (x = 5);
  d := not (x > 100);
  writeln(c, ' ', d);
  if not c then writeln('not c taken');
  if not d then writeln('wrong') else writeln('not d not taken');

  { arrays of booleans and loops with combined conditions }
  for i := 0 to 7 do
    flags[i] := Odd3(i) or (i = 0) and not (i > 5);
  for i := 0 to 7 do write(Ord(flags[i]));
  writeln;
  for i := 0 to 7 do
    flags[i] := flags[i] and (flags[(i + 1) mod 8] or flags[(i + 7) mod 8]);
  for i := 0 to 7 do write(Ord(flags[i]));
  writeln;
  i := 0;
  while (i < 8) and not flags[i] do i := i + 1;
  writeln('first set flag: ', i);
  i := 0;
  repeat
    i := i + 1
  until (i >= 7) or flags[i] and Odd3(i + 2);
  writeln('repeat stopped at: ', i);

  { boolean results counted with ord }
  n := 0;
  for x := -5 to 5 do
    for y := -5 to 5 do
      n := n + Ord((x < y) and (x * y > 0) or (x = -y) and not (x = 0));
  writeln('count: ', n);
  n := 0;
  for x := -5 to 5 do
    for y := -5 to 5 do
      if (x < y) and (x * y > 0) or (x = -y) and not (x = 0) then n := n + 1;
  writeln('count: ', n);
end.
