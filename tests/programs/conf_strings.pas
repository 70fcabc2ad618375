program conf_strings;
{ Insert, Delete, Copy, Pos and Concat at the boundaries, string
  comparisons, characters mixed with strings (a character added to
  itself), string functions, text files written and read back, Inc and Dec
  on characters and enumerations. }
type Day = (mon, tue, wed, thu, fri, sat, sun);
var s, t: string; ch, c2: Char; s5: string[5]; c: Char; i: Integer; a: array[1..3] of Char;
var d: Day; s3: string[3]; b: Byte; f: Text; r: Real; x: Integer;
    w: Word; names: array[1..4] of string[10]; nt: string[10];
function Rev(const t: string): string;
var k: Integer; u: string;
begin u := ''; for k := Length(t) downto 1 do u := u + t[k]; Rev := u end;
function Kind(dd: Day): string;
begin
  case dd of mon..fri: Kind := 'work'; sat, sun: Kind := 'rest' end;
end;
function FirstNeg(n: Integer): Integer;
begin FirstNeg := -1; if n < 0 then Exit; FirstNeg := n * 2 end;
begin
  s := 'hello'; Insert('XY', s, 1); WriteLn('[', s, ']');
  s := 'hello'; Insert('XY', s, 6); WriteLn('[', s, ']');
  s := 'hello'; Insert('XY', s, 7); WriteLn('[', s, ']');
  s := 'hello'; Insert('XY', s, 0); WriteLn('[', s, ']');
  s := 'hello'; Insert('', s, 3); WriteLn('[', s, ']');
  s5 := 'abcde'; Insert('Z', s5, 3); WriteLn('[', s5, ']');
  s5 := 'abc'; Insert('WXYZ', s5, 2); WriteLn('[', s5, ']');
  s := 'hello'; Delete(s, 1, 1); WriteLn('[', s, ']');
  s := 'hello'; Delete(s, 5, 10); WriteLn('[', s, ']');
  s := 'hello'; Delete(s, 6, 1); WriteLn('[', s, ']');
  s := 'hello'; Delete(s, 0, 2); WriteLn('[', s, ']');
  s := 'hello'; Delete(s, 2, 0); WriteLn('[', s, ']');
  s := 'hello'; Delete(s, 2, -1); WriteLn('[', s, ']');
  s := 'hello'; Delete(s, 1, 255); WriteLn('[', s, ']');
  s := 'hello';
  WriteLn('[', Copy(s, 2, 3), '][', Copy(s, 0, 2), '][', Copy(s, 4, 100), '][', Copy(s, 6, 1), '][', Copy(s, 7, 1), '][', Copy(s, 2, 0), '][', Copy(s, 2, -1), ']');
  WriteLn(Pos('l', s), ' ', Pos('lo', s), ' ', Pos('x', s), ' ', Pos('', s), ' ', Pos('hello!', s), ' ', Pos('hello', s), ' ', Pos('o', s));
  t := Concat('a', 'b', s, 'c'); WriteLn('[', t, '] ', Length(t));
  t := Concat(s, ''); WriteLn('[', t, ']');
  c := 'x'; t := c + s + c; WriteLn('[', t, ']');
  t := c; WriteLn(Length(t), t);
  WriteLn('abc' < 'abd', ' ', 'abc' < 'ab', ' ', 'ab' < 'abc', ' ', '' < 'a', ' ', 'a' = 'a', ' ', 'Z' < 'a');
  WriteLn(s = 'hello', ' ', s <> 'Hello', ' ', s > 'hell', ' ', s >= 'hello', ' ', s <= 'hello');
  WriteLn(c = 'x', ' ', 'x' = c, ' ', s[1] = 'h', ' ', s[1] + s[2], ' ', c < 'xa');
  s5 := 'abcdefgh'; WriteLn('[', s5, '] ', Length(s5));
  s := ''; for i := 1 to 300 do s := s + Chr(Ord('a') + i mod 26); WriteLn(Length(s), ' ', s[255]);
  s := 'abc'; s[0] := #2; WriteLn('[', s, ']');
  s := 'abc'; s := s + s + s; WriteLn(s);
  s := 'abc'; s := Copy(s, 2, 2) + s; WriteLn(s);
  s := 'x'; for i := 1 to 3 do Insert(s, s, 1); WriteLn(s);
  a[1] := 'p'; a[2] := 'q'; a[3] := 'r'; s := a[1] + a[3]; WriteLn(s);
  s := 'Mixed Case 123'; for i := 1 to Length(s) do s[i] := UpCase(s[i]); WriteLn(s);
  Str(Length('') , s); WriteLn(s);
  s := 'abc'; t := 'abc'; t[3] := 'C'; WriteLn(s = t, ' ', s > t);
  WriteLn(Pos('a', 'banana'), ' ', Pos('ana', 'banana'), ' ', Pos('nan', 'banana'));
  s := 'hello world'; Delete(s, Pos(' ', s), 1); WriteLn(s);
  s := StringOfChar('*', 5); WriteLn(s);
  ch := 'A'; c2 := 'b';
  s := ch + c2; WriteLn(s);
  s := ch + 'x'; WriteLn(s);
  s := 'x' + ch; WriteLn(s);
  s := ch + ch + ch; WriteLn(s);
  WriteLn(ch + c2);
  if ch + c2 = 'Ab' then WriteLn('eq');
  s := Copy(ch + c2, 2, 1); WriteLn(s);
  ch := 'a'; Inc(ch); Inc(ch, 2); WriteLn(ch); Dec(ch); WriteLn(ch);
  d := mon; Inc(d); Inc(d, 3); WriteLn(Ord(d), ' ', Kind(d)); Dec(d, 4); WriteLn(Ord(d), Kind(sun));
  b := 250; Inc(b, 5); WriteLn(b); w := 10; Dec(w, 3); WriteLn(w);
  Str(12345, s3); WriteLn('[', s3, ']');
  s3 := Rev('abcdef'); WriteLn('[', s3, ']');
  WriteLn(Rev('hello'), ' ', FirstNeg(-3), ' ', FirstNeg(4));
  Assign(f, 'conf_strings.tmp'); Rewrite(f);
  WriteLn(f, 10, ' ', 20, ' ', 3.5:0:2); WriteLn(f, 'text line'); Write(f, 'x':3, 42:5); WriteLn(f);
  Close(f);
  Reset(f);
  Read(f, i, x, r); ReadLn(f); WriteLn(i + x, ' ', r:0:1);
  ReadLn(f, s); WriteLn('[', s, ']');
  ReadLn(f, s); WriteLn('[', s, ']', Eof(f));
  Close(f); Erase(f);
  names[1] := 'pear'; names[2] := 'apple'; names[3] := 'Zebra'; names[4] := 'apricot';
  for i := 1 to 3 do for x := i + 1 to 4 do
    if names[x] < names[i] then begin nt := names[i]; names[i] := names[x]; names[x] := nt end;
  for i := 1 to 4 do Write(names[i], ' '); WriteLn;
  ch := 'A'; s := ch + ch; s := s + 'b' + ch; WriteLn(s, Length(s));
  for ch := 'a' to 'e' do s[Ord(ch) - 96] := UpCase(ch); WriteLn(s);
  WriteLn(Chr(Ord('a') + 25), Succ('y'), Pred(Chr(66)));
end.
