program BreakCont;
{ break and continue in for, while and repeat loops (also nested), and
  exit from procedures and functions, including from inside loops. }
var
  i, j, count: Integer;

function FirstDivisor(n: Integer): Integer;
var
  d: Integer;
begin
  FirstDivisor := n;
  for d := 2 to n - 1 do
    if n mod d = 0 then
    begin
      FirstDivisor := d;
      exit;
    end;
end;

procedure CountDown(n: Integer);
begin
  while True do
  begin
    if n = 0 then
    begin
      writeln('liftoff');
      exit;
    end;
    write(n, ' ');
    n := n - 1;
  end;
  writeln('never');
end;

begin
  write('for/break:');
  for i := 1 to 100 do
  begin
    if i > 5 then break;
    write(' ', i);
  end;
  writeln;

  write('for/continue:');
  for i := 1 to 10 do
  begin
    if i mod 3 <> 0 then continue;
    write(' ', i);
  end;
  writeln;

  write('while/continue/break:');
  i := 0;
  while i < 100 do
  begin
    i := i + 1;
    if odd(i) then continue;
    if i > 12 then break;
    write(' ', i);
  end;
  writeln(' (i=', i, ')');

  write('repeat/break:');
  i := 0;
  repeat
    i := i + 1;
    if i = 4 then continue;
    if i = 7 then break;
    write(' ', i);
  until i >= 10;
  writeln(' (i=', i, ')');

  count := 0;
  for i := 1 to 5 do
    for j := 1 to 5 do
    begin
      if j > i then break;
      if j = 2 then continue;
      count := count + 1;
    end;
  writeln('nested count: ', count);

  for i := 2 to 12 do
    write(FirstDivisor(i), ' ');
  writeln;
  CountDown(5);
end.
