program IfElse;
{ if/then/else: nested, dangling else, compound branches, conditions
  built from comparisons and boolean operators. }
var
  i, a, b: Integer;
  flag: Boolean;

procedure Classify(n: Integer);
begin
  write(n:4, ': ');
  if n < 0 then
    writeln('negative')
  else if n = 0 then
    writeln('zero')
  else if n < 10 then
  begin
    write('small');
    if n mod 2 = 0 then
      writeln(' even')
    else
      writeln(' odd');
  end
  else
    writeln('large');
end;

begin
  Classify(-5);
  Classify(0);
  Classify(3);
  Classify(8);
  Classify(100);

  a := 7;
  b := 12;
  if (a > 5) and (b > 10) then writeln('both large');
  if (a > 10) or (b > 10) then writeln('one large');
  if not (a = b) then writeln('different');
  if (a < b) xor (b < a) then writeln('exactly one less');

  { dangling else belongs to the nearest if }
  for i := 1 to 3 do
    if i > 1 then
      if i > 2 then
        writeln(i, ' > 2')
      else
        writeln(i, ' is 2');

  flag := a < b;
  if flag then
    writeln('flag set')
  else
    writeln('flag clear');
  if flag = False then writeln('wrong') else writeln('flag is true');

  { empty then part }
  if a = 7 then
  else
    writeln('not reached');

  if (a > 0) and ((b div a) = 1) and not flag then
    writeln('not reached either')
  else
    writeln('done');
end.
