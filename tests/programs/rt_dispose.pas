program rt_dispose;
{ Disposing a block twice is run-time error 204. }
type
  PRec = ^TRec;
  TRec = record
    a, b: Integer;
  end;
var
  p, q: PRec;
begin
  New(p);
  New(q);
  p^.a := 1;
  q^.a := 2;
  WriteLn(p^.a + q^.a);
  Dispose(q);
  WriteLn('disposed once');
  Dispose(q);
  WriteLn('not reached');
end.
