{ Read and ReadLn of numbers, characters and strings mixed on lines, Eoln,
  SeekEoln and SeekEof loops, words read character by character. }
program c2_readin;
var
  i, j, k: Integer;
  r, r2: Real;
  c, c2: Char;
  s, w: string;
  s5: string[5];
  n, lines, words, chars: Integer;
  inword: Boolean;
begin
  { line 1: three integers with extra blanks }
  Read(i, j); ReadLn(k);
  WriteLn('ints ', i, ' ', j, ' ', k);
  { line 2: integer, real, then char and rest as string }
  Read(i, r); Read(c); ReadLn(s);
  WriteLn('mix ', i, ' ', r:0:3, ' [', c, '] [', s, ']');
  { line 3: empty line }
  ReadLn(s);
  WriteLn('empty [', s, '] len ', Length(s));
  { line 4: string longer than string[5] }
  ReadLn(s5);
  WriteLn('short [', s5, ']');
  { line 5: chars one by one up to eoln }
  n := 0;
  while not Eoln do begin Read(c); Inc(n); end;
  ReadLn;
  WriteLn('chars on line ', n);
  { line 6: numbers with trailing blanks; SeekEoln loop }
  n := 0; k := 0;
  while not SeekEoln do begin Read(i); Inc(n); k := k + i; end;
  ReadLn;
  WriteLn('seekeoln count ', n, ' sum ', k);
  { line 7: reals in various forms }
  Read(r, r2); ReadLn;
  WriteLn('reals ', r:0:4, ' ', r2:0:4);
  { line 8: two chars then integer }
  Read(c, c2, i); ReadLn;
  WriteLn('cc [', c, '][', c2, '] ', i);
  { numbers across several lines, read until SeekEof }
  n := 0; k := 0;
  while not SeekEof do begin Read(i); Inc(n); k := k + i; if n = 3 then Break; end;
  WriteLn('seekeof first ', n, ' sum ', k);
  ReadLn;
  { word count char by char on the rest, last line without newline }
  lines := 0; words := 0; chars := 0;
  while not Eof do
  begin
    inword := False; w := '';
    while not Eoln do
    begin
      Read(c); Inc(chars);
      if c in ['a'..'z', 'A'..'Z'] then
      begin
        if not inword then begin Inc(words); inword := True; w := ''; end;
        w := w + c;
      end
      else begin
        if inword then Write('<', w, '>');
        inword := False;
      end;
    end;
    if inword then Write('<', w, '>');
    WriteLn;
    ReadLn;
    Inc(lines);
  end;
  WriteLn('lines ', lines, ' words ', words, ' chars ', chars);
  WriteLn('eof ', Eof, ' eoln ', Eoln);
end.
