program rt_typedfile;
{ I/O errors of typed and untyped files: under $I- IOResult reports
  2 (no such file), 103 (file not open), 100 (read past the end),
  105 (written while open for reading only) and 104 (read while open for
  writing only); under $I+ reading past the end ends the program with
  run-time error 100. Hand-checked: the same numbers as for text files. }
type
  TPoint = record
    X, Y: LongInt;
  end;
var
  F: file of TPoint;
  P: TPoint;
  U: file;
  Buf: array[0..63] of Byte;
  N, Code: LongInt;
  W: Word;
begin
  Assign(F, 'missing.dat');
  {$I-}
  Reset(F);
  {$I+}
  Code := IOResult;
  WriteLn('reset missing: ', Code);
  {$I-}
  Read(F, P);
  {$I+}
  Code := IOResult;
  WriteLn('read closed: ', Code);
  {$I-}
  Close(F);
  {$I+}
  Code := IOResult;
  WriteLn('close closed: ', Code);
  {$I-}
  Seek(F, 1);
  {$I+}
  Code := IOResult;
  WriteLn('seek closed: ', Code);
  {$I-}
  N := FileSize(F);
  {$I+}
  Code := IOResult;
  WriteLn('filesize closed: ', Code);

  Assign(F, 'pts.dat');
  Rewrite(F);
  P.X := 1;
  P.Y := 2;
  Write(F, P);
  P.X := 3;
  P.Y := 4;
  Write(F, P);
  Close(F);
  Reset(F);
  Read(F, P);
  Read(F, P);
  {$I-}
  Read(F, P);
  {$I+}
  Code := IOResult;
  WriteLn('read past end: ', Code, ' ', P.X, ' ', P.Y);
  Close(F);

  FileMode := 0;
  Reset(F);
  {$I-}
  Write(F, P);
  {$I+}
  Code := IOResult;
  WriteLn('write to read-only: ', Code);
  Close(F);
  FileMode := 1;
  Reset(F);
  {$I-}
  Read(F, P);
  {$I+}
  Code := IOResult;
  WriteLn('read from write-only: ', Code);
  Close(F);
  FileMode := 2;

  Assign(U, 'pts.dat');
  Reset(U, 8);
  WriteLn('records of 8: ', FileSize(U));
  {$I-}
  BlockRead(U, Buf, 5);
  {$I+}
  Code := IOResult;
  WriteLn('blockread short: ', Code);
  Seek(U, 0);
  BlockRead(U, Buf, 5, W);
  WriteLn('with count: ', W);
  Close(U);
  {$I-}
  BlockWrite(U, Buf, 1);
  {$I+}
  Code := IOResult;
  WriteLn('blockwrite closed: ', Code);
  {$I-}
  Erase(U);
  {$I+}
  Code := IOResult;
  WriteLn('erase: ', Code);
  {$I-}
  Erase(U);
  {$I+}
  Code := IOResult;
  WriteLn('erase again: ', Code);

  { a name of one character is passed from a temporary of 2 bytes, which
    leaves the stack unaligned: the error still finds its line }
  Assign(F, 'q');
  Rewrite(F);
  Write(F, P);
  Seek(F, 0);
  Read(F, P);
  WriteLn('one record: ', P.X, ' ', P.Y);
  Read(F, P);
  WriteLn('not reached');
end.
