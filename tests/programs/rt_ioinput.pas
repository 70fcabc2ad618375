program rt_ioinput;
{ The usual input loop: read a number under $I- until it is one. }
var
  n, code, tries: Integer;
  s: String;
begin
  tries := 0;
  repeat
    tries := tries + 1;
    {$I-}
    ReadLn(n);
    {$I+}
    code := IOResult;
    if code <> 0 then
      WriteLn('not a number (', code, ')');
  until code = 0;
  WriteLn('n = ', n, ' after ', tries, ' tries');
  ReadLn(s);
  WriteLn('then: ', s);
end.
