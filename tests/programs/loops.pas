program Loops;
{ while, repeat and for loops, counting up and down, with loops that run
  zero times (start beyond limit), nested loops and char/boolean counters. }
var
  i, j, n, sum: Integer;
  c: Char;
  b: Boolean;
begin
  sum := 0;
  for i := 1 to 10 do
    sum := sum + i;
  writeln('for to: ', sum);

  write('for downto:');
  for i := 5 downto 1 do
    write(' ', i);
  writeln;

  write('start beyond limit (to):');
  for i := 5 to 1 do
    write(' never');
  writeln(' none');

  write('start beyond limit (downto):');
  for i := 1 downto 5 do
    write(' never');
  writeln(' none');

  write('single pass:');
  for i := 3 to 3 do
    write(' ', i);
  writeln;

  n := 10;
  write('limit evaluated once:');
  for i := 1 to n do
  begin
    n := n - 1;
    write(' ', i);
  end;
  writeln;

  write('chars:');
  for c := 'a' to 'f' do
    write(c);
  writeln;

  write('booleans:');
  for b := False to True do
    write(' ', Ord(b));
  writeln;

  i := 1;
  while i < 1000 do
    i := i * 3;
  writeln('while: ', i);

  i := 100;
  while i < 10 do
    i := i + 1;
  writeln('while not entered: ', i);

  i := 0;
  repeat
    i := i + 7;
  until i > 50;
  writeln('repeat: ', i);

  i := 100;
  repeat
    i := i + 1
  until True;
  writeln('repeat runs once: ', i);

  write('nested:');
  for i := 1 to 3 do
    for j := i to 3 do
      write(' ', i, j);
  writeln;

  { triangle }
  for i := 1 to 4 do
  begin
    for j := 1 to i do
      write('*');
    writeln;
  end;

  sum := 0;
  for i := -3 to 3 do
    sum := sum + i * i;
  writeln('negative bounds: ', sum);
end.
