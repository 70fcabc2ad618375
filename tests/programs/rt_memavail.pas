program rt_memavail;
{$M 1048576}
{ MemAvail and MaxAvail against the heap size of $M: the free bytes, and
  the largest block New and GetMem can hand out. }
type
  PBlock = ^TBlock;
  TBlock = array[1..1000] of Integer;
var
  m0, x0, m1, x1, m2, x2, m3: Integer;
  a, b, c: PBlock;
  p: Pointer;
begin
  m0 := MemAvail;
  x0 := MaxAvail;
  WriteLn('empty heap: ', m0 > 1040000, ' ', m0 <= 1048576, ' ', x0 <= m0, ' ', x0 > 1040000);
  New(a);
  New(b);
  New(c);
  m1 := MemAvail;
  x1 := MaxAvail;
  WriteLn('three blocks: ', m0 - m1 >= 3 * SizeOf(TBlock), ' ', m0 - m1 < 3 * SizeOf(TBlock) + 100);
  WriteLn('largest after top: ', x1 = m1);
  Dispose(b);
  m2 := MemAvail;
  x2 := MaxAvail;
  WriteLn('hole: ', m2 - m1 >= SizeOf(TBlock), ' ', x2 = x1);
  Dispose(a);
  Dispose(c);
  m3 := MemAvail;
  WriteLn('all free: ', m3 = m0, ' ', MaxAvail = x0);
  { the whole largest block can be allocated, then nothing is left }
  GetMem(p, MaxAvail);
  WriteLn('taken: ', MaxAvail < 16);
  FreeMem(p, x0);
  WriteLn('back: ', MemAvail = m0);
end.
