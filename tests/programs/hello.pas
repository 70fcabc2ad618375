program Hello;
{ The smallest program: constant strings, characters and integers. }
begin
  writeln('Hello, world!');
  write('Two ', 'parts');
  writeln;
  writeln('Char: ', 'x', ' Integer: ', 42, ' Negative: ', -17);
  writeln('It''s quoted');
  writeln('');
  writeln('Sum 2+3=', 2 + 3);
end.
