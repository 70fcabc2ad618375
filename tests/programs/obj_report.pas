program ObjReport;
{ Two units, one using the other in its implementation part: a log
  written through an exported procedural variable, redirected by the
  program into a buffer and back, and a typed constant table of records
  exported by the second unit. }
uses Obj_ULog, Obj_UFmt;
var
  i: Integer;
  saved: TSink;
  buffer: array[1..10] of String[40];
  nbuf: Integer;
procedure ToBuffer(const s: String);
begin
  Inc(nbuf);
  buffer[nbuf] := s;
end;
begin
  nbuf := 0;
  Log('start');
  for i := 1 to 3 do LogNum(Table[i].key, Table[i].value * 1000);
  saved := Sink;
  Sink := ToBuffer;
  LogNum('hidden', 42);
  Log('also hidden');
  Sink := saved;
  Log('back, buffered ' + NumStr(nbuf, 1));
  for i := 1 to nbuf do writeln('> ', buffer[i]);
  writeln('lines ', Lines);
end.
