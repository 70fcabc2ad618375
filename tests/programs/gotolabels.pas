program GotoLabels;
{ goto with numeric and named labels: backward loops, forward jumps out of
  nested loops, labels in procedures. }
label 10, 20, finish;
var
  i, j, n: Integer;

procedure Search(target: Integer);
label found, notfound;
var
  k: Integer;
begin
  for k := 1 to 10 do
    if k * k = target then
      goto found;
  goto notfound;
found:
  writeln(target, ' is a square');
  exit;
notfound:
  writeln(target, ' is not a square');
end;

begin
  i := 0;
10:
  i := i + 1;
  write(i, ' ');
  if i < 5 then goto 10;
  writeln;

  n := 0;
  for i := 1 to 10 do
    for j := 1 to 10 do
    begin
      n := n + 1;
      if i * j = 42 then goto 20;
    end;
20:
  writeln('left nested loops at ', i, ' * ', j, ' after ', n, ' steps');

  Search(49);
  Search(50);
  Search(1);

  goto finish;
  writeln('never printed');
finish:
  writeln('finished');
end.
