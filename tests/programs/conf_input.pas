program conf_input;
{ Read and ReadLn from standard input: into subranges, record fields,
  array elements and VAR parameters of every size; numbers spread over
  lines, characters and strings after numbers, Eoln and Eof loops. }
type Day = 1..31; Rec = record d: Day; m: Byte; y: Word end;
var d: Day; r: Rec; a: array[1..3] of Byte; c: array[1..2] of Char; i: Integer; s: string;
    sm: SmallInt; k: Integer;
    n, x, total, cnt: Integer; ch: Char; line: string; words: Integer; rr: Real;
    first: Boolean;
procedure RB(var x: Byte; var y: Word; var z: SmallInt; var ch: Char; var st: string);
begin Read(x, y, z, ch); ReadLn(st) end;
procedure RI(var v: Integer); begin Read(v) end;
function Sum3: Integer; var p, q, t: Integer; begin t := 0; for p := 1 to 3 do begin Read(q); t := t + q end; Sum3 := t end;
begin
  ReadLn(d); WriteLn(d);
  ReadLn(r.d, r.m, r.y); WriteLn(r.d, '/', r.m, '/', r.y);
  for i := 1 to 3 do Read(a[i]); ReadLn; WriteLn(a[1] + a[2] + a[3]);
  Read(c[1], c[2]); ReadLn; WriteLn(c[2], c[1]);
  RB(a[1], r.y, sm, c[1], s); WriteLn(a[1], ' ', r.y, ' ', sm, ' [', c[1], '] [', s, ']');
  RI(k); RI(i); ReadLn; WriteLn(k * i);
  WriteLn(Sum3); ReadLn;
  Read(s); Read(i); WriteLn('[', s, '] ', i);
  { count and sum: first the count, then numbers possibly spread }
  Read(n); total := 0;
  for i := 1 to n do begin Read(x); total := total + x end;
  ReadLn;
  WriteLn('n=', n, ' total=', total);
  { char-by-char copy of a line with eoln }
  cnt := 0;
  while not Eoln do begin Read(ch); Write(UpCase(ch)); Inc(cnt) end;
  ReadLn; WriteLn(' (', cnt, ')');
  { word count on a line }
  words := 0; first := True;
  while not Eoln do begin
    Read(ch);
    if ch <> ' ' then begin if first then Inc(words); first := False end else first := True;
  end;
  ReadLn; WriteLn('words=', words);
  { number then the rest of the line as string }
  Read(x); ReadLn(line); WriteLn(x, '[', line, ']');
  { char after number without space }
  Read(rr); Read(ch); WriteLn(rr:0:1, '[', ch, ']'); ReadLn;
  { SeekEoln style: numbers until eoln, with tabs }
  total := 0;
  while not Eoln do begin Read(x); total := total + x end; ReadLn;
  WriteLn('tab total=', total);
  { lines until eof, numbers on each }
  while not Eof do begin
    total := 0; cnt := 0;
    while not Eoln do begin Read(x); total := total + x; Inc(cnt) end;
    ReadLn;
    WriteLn(cnt, ' numbers sum ', total);
  end;
end.
