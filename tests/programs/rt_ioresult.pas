program rt_ioresult;
{ I/O errors under $I-: recorded for IOResult, later I/O does nothing until
  IOResult is read, and IOResult clears the error. }
var
  f, g: Text;
  n, code: Integer;
  r: Real;
  s: String;
  ok: Boolean;

function FileExists(const name: String): Boolean;
var
  t: Text;
  ok: Boolean;
begin
  Assign(t, name);
  {$I-}
  Reset(t);
  {$I+}
  ok := IOResult = 0;
  if ok then
    Close(t);
  FileExists := ok;
end;

begin
  Assign(f, 'no_such_file.txt');
  {$I-}
  Reset(f);
  {$I+}
  code := IOResult;
  WriteLn('reset missing: ', code);
  code := IOResult;
  WriteLn('cleared: ', code);
  ok := FileExists('no_such_file.txt');
  WriteLn('exists: ', ok);

  Assign(f, 'nodir/x/y.txt');
  {$I-}
  Rewrite(f);
  {$I+}
  code := IOResult;
  WriteLn('rewrite in missing dir: ', code);

  Assign(f, 'numbers.txt');
  Rewrite(f);
  WriteLn(f, 'abc 42');
  WriteLn(f, '3.5');
  Close(f);
  ok := FileExists('numbers.txt');
  WriteLn('exists now: ', ok);

  Reset(f);
  n := 7;
  {$I-}
  Read(f, n);
  {$I+}
  code := IOResult;
  WriteLn('read abc: ', code);
  {$I-}
  Read(f, n);
  {$I+}
  code := IOResult;
  WriteLn('then 42: ', code, ' ', n);
  {$I-}
  ReadLn(f, r);
  {$I+}
  code := IOResult;
  WriteLn('real: ', code, ' ', r:0:1);

  { an error blocks the following I/O until IOResult is read }
  {$I-}
  Close(g);
  Write(f, 'x');
  {$I+}
  code := IOResult;
  WriteLn('closed file: ', code);
  {$I-}
  Write(f, 'x');
  {$I+}
  code := IOResult;
  WriteLn('write to input file: ', code);
  Close(f);
  {$I-}
  WriteLn(f, 'x');
  {$I+}
  code := IOResult;
  WriteLn('write to closed file: ', code);
  {$I-}
  Reset(f);
  ReadLn(f, s);
  Close(f);
  {$I+}
  code := IOResult;
  WriteLn('reopened: ', code, ' ', s);
  {$I-}
  Close(f);
  Reset(f);
  {$I+}
  code := IOResult;
  WriteLn('blocked: ', code);
  {$I-}
  if Eof(f) then WriteLn('eof of closed file');
  {$I+}
  code := IOResult;
  WriteLn('eof closed: ', code);

  Assign(g, 'numbers.txt');
  {$I-}
  Erase(g);
  {$I+}
  code := IOResult;
  WriteLn('erase: ', code);
  {$I-}
  Erase(g);
  {$I+}
  code := IOResult;
  WriteLn('erase again: ', code);
  ok := FileExists('numbers.txt');
  WriteLn('exists after erase: ', ok);

  { under $I+ an error ends the program }
  Reset(g);
  WriteLn('not reached');
end.
