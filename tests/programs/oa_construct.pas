program OaConstruct;
{ Open array constructors [e1, e2, ...] as arguments of const and value
  open array parameters: constants, variables, calls and conversions, the
  empty constructor, and constructors inside larger expressions. }

type
  TCharSet = set of Char;

function Join(const a: array of string): string;
var
  i: Integer;
  s: string;
begin
  s := '';
  for i := 0 to High(a) do
  begin
    if i > 0 then s := s + ',';
    s := s + a[i];
  end;
  Join := '<' + s + '>';
end;

function Sum(const a: array of Integer): Integer;
var
  i, s: Integer;
begin
  s := 0;
  for i := Low(a) to High(a) do s := s + a[i];
  Sum := s;
end;

function Count(a: array of Integer): Integer;
begin
  if High(a) >= 0 then a[0] := 100;
  Count := High(a) + 1;
end;

function Mean(const a: array of Real): Real;
var
  i: Integer;
  s: Real;
begin
  s := 0;
  for i := 0 to High(a) do s := s + a[i];
  if High(a) < 0 then Mean := 0 else Mean := s / (High(a) + 1);
end;

procedure ShowChars(const a: array of Char);
var
  i: Integer;
begin
  Write(High(a) + 1, ':');
  for i := 0 to High(a) do Write(a[i]);
  Writeln;
end;

function Twice(x: Integer): Integer;
begin
  Twice := 2 * x;
end;

function Fill(const tmpl: string; const names, values: array of string): string;
var
  s: string;
  i, p: Integer;
begin
  s := tmpl;
  for i := 0 to High(names) do
  begin
    p := Pos('{' + names[i] + '}', s);
    if p > 0 then
    begin
      Delete(s, p, Length(names[i]) + 2);
      Insert(values[i], s, p);
    end;
  end;
  Fill := s;
end;

function Members(const sets: array of TCharSet; c: Char): Integer;
var
  i, n: Integer;
begin
  n := 0;
  for i := 0 to High(sets) do
    if c in sets[i] then Inc(n);
  Members := n;
end;

procedure Local(k: Integer);
var
  w: string;
  b: Byte;
begin
  w := 'local';
  b := 7;
  Writeln(Join([w, 'x' + w, Copy(w, 2, 3)]), ' ', Sum([k, b, k * b, Twice(k)]));
end;

var
  i, n: Integer;
  s: string;
  c: Char;
  r: Real;

begin
  Writeln(Join(['p', 'q', 'r']));
  Writeln(Join(['alpha', 'beta']), Join([]), Join(['']));
  Writeln(Sum([1, 2, 3]), ' ', Sum([]), ' ', Sum([-5]));
  n := 10;
  Writeln(Sum([n, n + 1, Twice(n), Sum([1, 1]), Ord('A')]));
  Writeln(Count([1, 2, 3, 4]), ' ', Count([]), ' ', Count([n]), ' n=', n);
  r := 2.5;
  Writeln(Mean([1, 2, 3, 4]):0:2, ' ', Mean([r, 0.5, n]):0:3, ' ', Mean([]):0:1);
  c := 'z';
  ShowChars(['a', c, Chr(Ord(c) - 1), 'b']);
  ShowChars([]);
  s := 'str';
  Writeln(Join([s, c, s + s, 'end']));
  Writeln(Fill('Dear {name}, your balance is {amount}.', ['name', 'amount'], ['Ms Smith', '$12.50']));
  for i := 1 to 3 do Write(Sum([i, i, i]), ' ');
  Writeln;
  Writeln(Sum([1, 2]) * 10 + Sum([3, 4]), ' ', Length(Join(['ab', 'cd'])));
  Writeln(Members([['a'..'c'], ['b'], []], 'b'), ' ', Members([['x']], 'y'));
  Local(3);
end.
