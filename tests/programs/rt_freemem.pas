program rt_freemem;
{ Freeing memory that the heap never handed out is run-time error 204:
  here a pointer into the middle of a block. }
var
  p, q: Pointer;
  b: ^Byte;
begin
  GetMem(p, 100);
  GetMem(q, 100);
  FreeMem(q, 100);
  WriteLn('freed');
  b := p;
  Inc(b, 16);
  q := b;
  FreeMem(q, 10);
  WriteLn('not reached');
end.
