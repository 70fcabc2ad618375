program StrProc;
{ The string routines at work: Copy, Pos, Delete, Insert, Concat, Length,
  UpCase and direct access to the length byte; a search-and-replace, word
  wrapping, a palindrome test, trimming, centring and a simple template
  filler. }

function ReplaceAll(s: string; const what, by: string): string;
var
  p: Integer;
  r: string;
begin
  r := '';
  p := Pos(what, s);
  while (p > 0) and (what <> '') do
  begin
    r := r + Copy(s, 1, p - 1) + by;
    Delete(s, 1, p + Length(what) - 1);
    p := Pos(what, s);
  end;
  ReplaceAll := r + s;
end;

function Trim(s: string): string;
begin
  while (Length(s) > 0) and (s[1] = ' ') do Delete(s, 1, 1);
  while (Length(s) > 0) and (s[Length(s)] = ' ') do Dec(s[0]);
  Trim := s;
end;

function Center(const s: string; w: Integer): string;
var
  r: string;
  left: Integer;
begin
  left := (w - Length(s)) div 2;
  if left < 0 then left := 0;
  r := '';
  while Length(r) < left do r := r + ' ';
  r := r + s;
  while Length(r) < w do r := r + ' ';
  Center := '|' + r + '|';
end;

function IsPalindrome(const s: string): Boolean;
var
  t: string;
  i, j: Integer;
begin
  t := '';
  for i := 1 to Length(s) do
    if UpCase(s[i]) in ['A'..'Z'] then t := t + UpCase(s[i]);
  i := 1;
  j := Length(t);
  while (i < j) and (t[i] = t[j]) do
  begin
    Inc(i);
    Dec(j);
  end;
  IsPalindrome := i >= j;
end;

procedure Wrap(text: string; width: Integer);
var
  line, word: string;
  p: Integer;
begin
  line := '';
  text := Trim(text) + ' ';
  while text <> '' do
  begin
    p := Pos(' ', text);
    word := Copy(text, 1, p - 1);
    Delete(text, 1, p);
    if word = '' then Continue;
    if Length(line) + Length(word) + 1 > width then
    begin
      Writeln('  ', line);
      line := word;
    end
    else if line = '' then
      line := word
    else
      line := Concat(line, ' ', word);
  end;
  if line <> '' then Writeln('  ', line);
end;

function Fill(const tmpl: string; const names, values: array of string): string;
var
  s: string;
  i: Integer;
begin
  s := tmpl;
  for i := 0 to High(names) do
    s := ReplaceAll(s, '{' + names[i] + '}', values[i]);
  Fill := s;
end;

function Reverse(const s: string): string;
var
  r: string;
  i: Integer;
begin
  r := s;
  for i := 1 to Length(s) do r[Length(s) + 1 - i] := s[i];
  Reverse := r;
end;

var
  s, t: string;
  p, n: Integer;
  short: string[5];

begin
  s := 'the cat sat on the mat with the hat';
  Writeln(ReplaceAll(s, 'the', 'a'));
  Writeln(ReplaceAll(s, 'at', 'og'));
  Writeln(ReplaceAll('aaaa', 'aa', 'b'), ' ', ReplaceAll('abc', 'x', 'y'));
  t := s;
  Insert('black ', t, Pos('cat', t));
  Writeln(t);
  Delete(t, 1, 4);
  Writeln(t, ' (', Length(t), ')');
  Insert('***', t, 1);
  Insert('!!!', t, Length(t) + 1);
  Writeln(t);
  p := Pos('mat', s);
  Writeln('mat at ', p, ', copy: "', Copy(s, p, 3), '", past the end: "', Copy(s, 30, 100), '", empty: "', Copy(s, 50, 2), '"');
  n := 0;
  p := 0;
  repeat
    t := Copy(s, p + 1, 255);
    if Pos('the', t) = 0 then Break;
    p := p + Pos('the', t);
    Inc(n);
  until False;
  Writeln('"the" occurs ', n, ' times, last at ', p);
  Writeln('[', Trim('   padded both   '), '] [', Trim(''), '] [', Trim('    '), ']');
  Writeln(Center('title', 15), Center('a longer heading', 10), Center('', 4));
  Writeln(IsPalindrome('A man, a plan, a canal: Panama'), ' ', IsPalindrome('Turbo'), ' ', IsPalindrome(''));
  Writeln(Reverse('stressed'), ' ', Reverse('x'), ' [', Reverse(''), ']');
  Wrap('Turbo Pascal programs were usually written in a single file with all the ' +
       'procedures declared before the main block, and units came later to split them.', 28);
  Writeln(Fill('Dear {name}, your balance is {amount} as of {date}.',
    ['name', 'amount', 'date'], ['Ms Smith', '$12.50', '1 May']));
  short := 'truncated';
  Writeln(short, ' ', Length(short));
  s := Concat('con', 'cat', 'en', 'ation');
  Writeln(s, ' ', Length(s), ' ', UpCase(s[1]), s[Length(s)]);
  s[0] := Chr(6);
  Writeln(s);
  s := '';
  for n := 1 to 5 do s := s + Chr(Ord('a') + n - 1) + Chr(Ord('A') + n - 1);
  Writeln(s, ' ', Pos('cC', s), ' ', Pos('Cc', s));
end.
