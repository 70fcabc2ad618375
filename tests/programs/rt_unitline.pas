program rt_unitline;
{ A run-time error in a unit names the unit's source file and line: a
  range check fails in a routine of rtl_lines called from here, and the
  message names RTL_LINES.PAS (expected output hand-written; the message
  is in rt_unitline.stderr). Built again with the unit loaded from its unit
  file and shipped without its source, the message stays the same. }
uses
  rtl_lines;

var
  i: Integer;

begin
  WriteLn('sum ', Total(5));
  i := 3;
  WriteLn('pick ', Pick(i));
  i := i + 4;
  WriteLn('pick ', Pick(i));
  WriteLn('not reached');
end.
