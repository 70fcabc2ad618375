{ Reading edge cases: short strings, line ends, small integer types, CR LF
  data files, a file with the empty name beside Output, reading past the end. }
program c2_inedge;
var
  s, t: string;
  s5: string[5];
  c: Char;
  i, j: Integer;
  b: Byte;
  w: Word;
  sh: ShortInt;
  sub: 1..100;
  r: Real;
  f, o: Text;
  n: Integer;
begin
  { a short string takes only its length, the rest stays on the line }
  Read(s5); Read(s); ReadLn;
  WriteLn('[', s5, '] [', s, ']');
  { two strings on one ReadLn: the first takes the whole line }
  ReadLn(s, t);
  WriteLn('[', s, '] [', t, ']');
  { the character at the end of a line }
  Read(c); Read(c);
  WriteLn('after 2 chars eoln=', Eoln);
  Read(c);
  WriteLn('char at eoln ord ', Ord(c));
  { small integer types }
  ReadLn(b, w, sh, sub);
  WriteLn(b, ' ', w, ' ', sh, ' ', sub);
  { an integer followed by a string on the same line }
  Read(i); ReadLn(s);
  WriteLn(i, ' [', s, ']');
  { numbers spread over lines by Read }
  Read(i, j);
  WriteLn('across ', i, ' ', j, ' eoln=', Eoln);
  ReadLn;
  { Eoln is false with trailing blanks, SeekEoln true }
  Read(i);
  WriteLn('trail eoln=', Eoln, ' seekeoln=', SeekEoln);
  ReadLn;
  { reals in several spellings }
  Read(r); Write(r:0:3, ' ');
  Read(r); Write(r:0:3, ' ');
  Read(r); Write(r:0:3, ' ');
  Read(r); WriteLn(r:0:3);
  ReadLn;
  { reading with Input named }
  ReadLn(Input, s);
  WriteLn(Output, 'named [', s, ']');
  { a data file with CR LF line ends }
  Assign(f, 'c2_crlf.txt'); Rewrite(f);
  Write(f, 'one 1'#13#10'two 22'#13#10#13#10'three'#13#10);
  Close(f);
  Reset(f); n := 0;
  while not Eof(f) do
  begin
    ReadLn(f, s); Inc(n);
    WriteLn(n, ' len ', Length(s), ' last ord ', Ord(s[Length(s)]));
  end;
  Close(f);
  Rewrite(f);
  Write(f, '1 2'#13#10' 3 '#13#10#13#10'  4'#13#10#13#10);
  Close(f);
  Reset(f); n := 0; j := 0;
  while not SeekEof(f) do
  begin
    Read(f, i); Inc(n); j := j + i;
    Write('num ', i, ' eoln=', Eoln(f), ' seekeoln=', SeekEoln(f), '; ');
  end;
  WriteLn('count ', n, ' sum ', j);
  Close(f); Erase(f);
  { an empty file name is the standard input/output }
  Assign(o, ''); Rewrite(o);
  WriteLn(o, 'to stdout via empty name ', 5:3);
  Close(o);
  { Output sent to a file and back: what was written before stays }
  Write('banner before redirection');
  Assign(Output, 'c2_out.txt'); Rewrite(Output);
  WriteLn('into the file ', 42:4);
  Close(Output);
  Assign(Output, ''); Rewrite(Output);
  WriteLn;
  Assign(f, 'c2_out.txt'); Reset(f); ReadLn(f, s); Close(f); Erase(f);
  WriteLn('redirected [', s, ']');
  { the rest of the input: count lines, the last has no newline }
  n := 0;
  while not Eof do begin ReadLn(s); Inc(n); WriteLn('rest ', n, ' [', s, ']'); end;
  { reading past the end: integer 0, empty string }
  i := 99; Read(i); s := 'x'; ReadLn(s);
  WriteLn('past end ', i, ' [', s, '] eof=', Eof);
end.
