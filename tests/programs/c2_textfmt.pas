{ Text files written and read back, formatted output of every kind and the
  string routines, as programs use them. }
program c2_textfmt;

procedure Run_tf_files;
{$I+}
var
  f, g: Text;
  s: string;
  i, n, code: Integer;
  r: Real;
  c: Char;
  sum: Real;

procedure Dump(const name: string);
var t: Text; line: string; k: Integer;
begin
  Assign(t, name); Reset(t); k := 0;
  while not Eof(t) do
  begin
    ReadLn(t, line); Inc(k);
    WriteLn(k:2, ': [', line, ']');
  end;
  Close(t);
end;

begin
  Assign(f, 'tf_a.txt');
  Rewrite(f);
  WriteLn(f, 'header');
  for i := 1 to 5 do
    WriteLn(f, i:3, i * 1.5:8:2, Sqr(i):5);
  Write(f, 'no newline at end');
  Close(f);
  Dump('tf_a.txt');

  { append two lines }
  Append(f);
  WriteLn(f);
  WriteLn(f, 'appended ', 42:6, True:7, 'x':3);
  Flush(f);
  Close(f);
  Dump('tf_a.txt');

  { read back numbers, twice }
  for n := 1 to 2 do
  begin
    Reset(f);
    ReadLn(f, s);
    sum := 0;
    for i := 1 to 5 do
    begin
      Read(f, code, r); ReadLn(f, code);
      sum := sum + r;
    end;
    Close(f);
    WriteLn('pass ', n, ' header=', s, ' sum=', sum:0:2, ' last=', code);
  end;

  { char-by-char copy into a second file, counting lines }
  Assign(g, 'tf_b.txt');
  Reset(f); Rewrite(g); n := 0;
  while not Eof(f) do
  begin
    if Eoln(f) then
    begin
      ReadLn(f); WriteLn(g); Inc(n);
    end
    else begin
      Read(f, c); Write(g, UpCase(c));
    end;
  end;
  Close(f); Close(g);
  WriteLn('copied lines ', n);
  Dump('tf_b.txt');

  { missing file with $I- }
  Assign(g, 'no_such_file.txt');
  {$I-} Reset(g); {$I+}
  code := IOResult;
  WriteLn('missing reset ioresult ', code);
  WriteLn('ioresult again ', IOResult);
  {$I-} Append(g); {$I+}
  code := IOResult; WriteLn('missing append ioresult ', code);
  { reading from a file opened for writing }
  Rewrite(g);
  {$I-} ReadLn(g, s); {$I+}
  code := IOResult; WriteLn('read on output ioresult ', code);
  Close(g);
  {$I-} Close(g); {$I+}
  code := IOResult; WriteLn('close twice ioresult ', code);
  Erase(g);
  {$I-} Erase(g); {$I+}
  code := IOResult; WriteLn('erase missing ioresult ', code);

  { an empty file }
  Rewrite(g); Close(g); Reset(g);
  WriteLn('empty eof ', Eof(g), ' eoln ', Eoln(g));
  ReadLn(g, s);
  WriteLn('empty read [', s, ']');
  Close(g);

  { rename and erase }
  Rename(f, 'tf_c.txt');
  Reset(f); ReadLn(f, s); Close(f);
  WriteLn('renamed first line ', s);
  Erase(f); Erase(g);
  Assign(f, 'tf_a.txt');
  {$I-} Reset(f); {$I+}
  code := IOResult; WriteLn('after rename ioresult ', code);
end;

procedure Run_fmt_all;
var
  r: Real;
  d: Double;
  e: Extended;
  sg: Single;
  i, code: Integer;
  b: Byte;
  w: Word;
  l: LongInt;
  s: string;
  s8: string[8];
  c: Char;
  ok: Boolean;
const
  vals: array[1..8] of Real = (0, -0.5, 123.456, -98765.4321, 1e-7, 2.5e12, 0.125, -1.005);
begin
  for i := 1 to 8 do
  begin
    r := vals[i];
    WriteLn('[', r:10:2, '] [', r:0:3, '] [', r:1:0, '] [', r:12, '] [', r:8, '] [', r:-5:1, ']');
  end;
  { rounding at the boundaries }
  WriteLn(0.5:0:0, ' ', 1.5:0:0, ' ', 2.5:0:0, ' ', -0.5:0:0, ' ', 0.045:0:2, ' ', 9.995:0:2, ' ', 99.5:3:0);
  WriteLn(1e20:0:0, ' ', 123456789012.0:0:1);
  sg := 1.1; d := 1.1; e := 1.1;
  WriteLn(sg:0:6, ' ', d:0:10, ' ', e:0:10);
  WriteLn(sg:14, ' ', d:14, ' ', e:14);
  WriteLn('[', -1.0:0, '] [', 1e-300:0, '] [', 1e300:20, ']');
  { integers with widths }
  i := -12345; b := 200; w := 65535; l := 2147483647;
  WriteLn('[', i:3, '] [', i:8, '] [', b:1, '] [', w:7, '] [', l:0, '] [', -l - 1:12, '] [', i:-8, ']');
  { strings, chars, booleans with widths }
  s := 'abc'; c := 'Z'; ok := False;
  WriteLn('[', s:6, '] [', s:2, '] [', s:0, '] [', c:4, '] [', c:0, '] [', ok:7, '] [', not ok:2, '] [', '':3, ']');
  i := 5;
  WriteLn('[', s:i, '] [', 'lit':i + 2, '] [', 3.5:i:i - 4, ']');
  { Str with widths }
  Str(3.14159:8:3, s); WriteLn('[', s, ']');
  Str(-2.5:0:1, s); WriteLn('[', s, ']');
  Str(1234.5:10, s); WriteLn('[', s, ']');
  Str(42:6, s); WriteLn('[', s, ']');
  Str(-7, s); WriteLn('[', s, ']');
  Str(123.456:0:2, s8); WriteLn('[', s8, ']');
  Str(12345678901.5:0:2, s8); WriteLn('[', s8, '] ', Length(s8));
  { Val with errors }
  Val('123', i, code); WriteLn('val 123 -> ', i, ' ', code);
  Val('  77', i, code); WriteLn('val "  77" -> ', i, ' ', code);
  Val('12a4', i, code); WriteLn('val 12a4 code ', code);
  Val('', i, code); WriteLn('val empty code ', code);
  Val('-', i, code); WriteLn('val - code ', code);
  Val('$1F', i, code); WriteLn('val $1F -> ', i, ' ', code);
  Val('3.75', r, code); WriteLn('val 3.75 -> ', r:0:2, ' ', code);
  Val('1e3', r, code); WriteLn('val 1e3 -> ', r:0:1, ' ', code);
  Val('2.5x', r, code); WriteLn('val 2.5x code ', code);
  Val('1.2.3', r, code); WriteLn('val 1.2.3 code ', code);
  Val('-0.25', r, code); WriteLn('val -0.25 -> ', r:0:2, ' ', code);
  Val('12 ', i, code); WriteLn('val "12 " code ', code);
end;

procedure Run_st_all;
type
  Str10 = string[10];
  Str3 = string[3];
var
  s, t, u: string;
  s10: Str10;
  s3: Str3;
  a: array[1..7] of Str10;
  i, j, p: Integer;
  c: Char;
  tmp: Str10;
  buf: array[0..20] of Char;

procedure ShowVal(x: Str3);
begin
  WriteLn('val param [', x, '] ', Length(x));
end;

procedure ShowVar(var x: Str10);
begin
  x := x + '!';
  WriteLn('var param [', x, '] ', Length(x));
end;

procedure ShowOpen(var x: string);
begin
  WriteLn('open [', x, '] ', Length(x), ' high ', High(x));
end;

function Pad(x: Str10; n: Integer): Str10;
begin
  while Length(x) < n do x := x + '.';
  Pad := x;
end;

function Rev(const x: string): string;
var k: Integer; r: string;
begin
  r := '';
  for k := Length(x) downto 1 do r := r + x[k];
  Rev := r;
end;

begin
  s := 'Hello, World';
  WriteLn('[', Copy(s, 1, 5), '] [', Copy(s, 8, 100), '] [', Copy(s, 20, 3), '] [', Copy(s, 0, 3), '] [', Copy(s, 5, -1), '] [', Copy(s, 12, 1), ']');
  t := s; Delete(t, 1, 7); WriteLn('del1 [', t, ']');
  t := s; Delete(t, 6, 100); WriteLn('del2 [', t, ']');
  t := s; Delete(t, 50, 2); WriteLn('del3 [', t, ']');
  t := s; Delete(t, 0, 2); WriteLn('del4 [', t, ']');
  t := s; Delete(t, 3, 0); WriteLn('del5 [', t, ']');
  t := s; Insert('XX', t, 1); WriteLn('ins1 [', t, ']');
  t := s; Insert('XX', t, 100); WriteLn('ins2 [', t, ']');
  t := s; Insert('XX', t, 0); WriteLn('ins3 [', t, ']');
  t := s; Insert('', t, 3); WriteLn('ins4 [', t, ']');
  s10 := 'abcdefgh'; Insert('123', s10, 5); WriteLn('ins5 [', s10, '] ', Length(s10));
  WriteLn('pos ', Pos('World', s), ' ', Pos('world', s), ' ', Pos('', s), ' ', Pos('l', s), ' ', Pos('ld', s), ' ', Pos(s, 'x'));
  { comparisons }
  WriteLn('cmp ', 'abc' < 'abd', ' ', 'abc' < 'ab', ' ', '' < 'a', ' ', 'Z' < 'a', ' ', 'abc' = 'abc ', ' ', 'b' > 'abc');
  c := 'a'; t := 'a';
  WriteLn('cmpc ', c = t, ' ', c < 'ab', ' ', t + c, ' ', c + t + c);
  { length byte }
  s := 'abcdef';
  s[0] := #3; WriteLn('len3 [', s, '] ', Length(s));
  s[0] := Chr(6); WriteLn('len6 [', s, ']');
  s[Length(s) + 1] := 'g'; Inc(s[0]); WriteLn('grow [', s, '] ', Ord(s[0]));
  FillChar(s, SizeOf(s), 'x'); s[0] := #5; WriteLn('fill [', s, '] ', Length(s));
  FillChar(s[1], 4, '-'); WriteLn('fill2 [', s, ']');
  { fixed length truncation }
  s10 := 'This is longer than ten';
  WriteLn('s10 [', s10, '] ', Length(s10), ' ', SizeOf(s10));
  s3 := s10; WriteLn('s3 [', s3, ']');
  ShowVal('abcdef'); ShowVal(s10);
  s10 := 'ninechars'; ShowVar(s10); ShowVar(s10); WriteLn('after [', s10, ']');
  s := 'open string'; ShowOpen(s);
  WriteLn('pad [', Pad('ab', 5), '] [', Pad('abcdefg', 9), ']');
  s10 := Concat('12345', '67890', 'abc'); WriteLn('concat [', s10, ']');
  s := Concat('a', 'b', 'c', 'd'); WriteLn('concat2 [', s, '] ', Length(s));
  { UpCase and char arithmetic }
  s := 'mixed Case 123 zz';
  for i := 1 to Length(s) do s[i] := UpCase(s[i]);
  WriteLn('up [', s, ']');
  t := '';
  for c := 'a' to 'e' do t := t + Chr(Ord(c) - 32) + c;
  WriteLn('chars [', t, ']');
  WriteLn('rev [', Rev('stressed'), ']');
  { long strings at 255 }
  s := '';
  for i := 1 to 300 do s := s + Chr(Ord('a') + i mod 26);
  WriteLn('long ', Length(s), ' ', s[255]);
  t := s + 'zzz'; WriteLn('long2 ', Length(t));
  Insert('abc', s, 10); WriteLn('long3 ', Length(s), ' ', Copy(s, 9, 5));
  { sort an array of strings }
  a[1] := 'pear'; a[2] := 'Apple'; a[3] := 'banana'; a[4] := 'apple';
  a[5] := ''; a[6] := 'pea'; a[7] := 'cherry pie';
  for i := 1 to 6 do
    for j := i + 1 to 7 do
      if a[j] < a[i] then begin tmp := a[i]; a[i] := a[j]; a[j] := tmp; end;
  for i := 1 to 7 do Write('[', a[i], ']');
  WriteLn;
  { string to char array and back }
  s := 'chars';
  FillChar(buf, SizeOf(buf), 0);
  Move(s[1], buf, Length(s));
  t := '';
  p := 0;
  while buf[p] <> #0 do begin t := t + buf[p]; Inc(p); end;
  WriteLn('buf [', t, '] ', p);
  { string with numbers }
  Str(123, s); t := s + '/' + s; WriteLn(t);
  s := 'a,bb,,ccc,';
  i := 0;
  while Pos(',', s) > 0 do
  begin
    p := Pos(',', s);
    Inc(i);
    WriteLn('field ', i, ' [', Copy(s, 1, p - 1), ']');
    Delete(s, 1, p);
  end;
  WriteLn('rest [', s, ']');
end;

begin
  Run_tf_files;
  Run_fmt_all;
  Run_st_all;
end.
