program rt_iocheck;
{ An error recorded under $I- and not taken by IOResult ends the program
  at the next I/O call compiled under $I+. }
var
  f: Text;
begin
  Assign(f, 'missing.dat');
  {$I-}
  Reset(f);
  WriteLn('still running');
  {$I+}
  WriteLn('not reached');
end.
