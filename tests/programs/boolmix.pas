program boolmix;
{ boolean values built from and/or/not/xor with operands of every kind:
  strings, reals, sets, characters, pointers into lists, array elements
  with computed indexes, functions with side effects; stored, passed,
  returned and nested }
type
  PNode = ^TNode;
  TNode = record
    Key: Integer;
    Name: string[20];
    Next: PNode;
  end;
  TCharSet = set of Char;
var
  head, q: PNode;
  i, k, trace: Integer;
  s, t: string;
  r: Real;
  b, c, d: Boolean;
  a: array[1..10] of Integer;
  bits: array[1..10] of Boolean;
  vowels: TCharSet;

function Mark(n: Integer; v: Boolean): Boolean;
begin
  trace := trace * 10 + n;
  Mark := v;
end;

procedure Push(k: Integer; const nm: string);
var p: PNode;
begin
  New(p);
  p^.Key := k;
  p^.Name := nm;
  p^.Next := head;
  head := p;
end;

function FindKey(k: Integer): PNode;
var p: PNode;
begin
  p := head;
  while (p <> nil) and (p^.Key <> k) do p := p^.Next;
  FindKey := p;
end;

function HasName(k: Integer; const nm: string): Boolean;
var p: PNode;
begin
  p := FindKey(k);
  HasName := (p <> nil) and (p^.Name = nm);
end;

function IsVowel(ch: Char): Boolean;
begin
  IsVowel := (ch <> ' ') and (UpCase(ch) in vowels);
end;

function CountIf(limit: Integer): Integer;
var j, n: Integer;
begin
  n := 0;
  for j := 1 to 10 do
    if (j <= limit) and (a[j] mod 2 = 0) or (j = 10) and not bits[j] then Inc(n);
  CountIf := n;
end;

function Between(x, lo, hi: Real): Boolean;
begin
  Between := (x >= lo) and (x <= hi);
end;

function Safe(i: Integer): Boolean;
begin
  Safe := (i >= 1) and (i <= 10) and (a[i] > 20);
end;

begin
  head := nil;
  Push(1, 'one');
  Push(2, 'two');
  Push(3, 'three');
  Writeln(HasName(2, 'two'), ' ', HasName(2, 'xx'), ' ', HasName(7, 'two'));
  q := FindKey(5);
  b := (q = nil) or (q^.Key = 5);
  Writeln(b);

  vowels := ['A', 'E', 'I', 'O', 'U'];
  s := 'Short circuit';
  k := 0;
  for i := 1 to Length(s) do
    if IsVowel(s[i]) then Inc(k);
  Writeln('vowels ', k);
  i := 0;
  b := (i > 0) and (s[i] = 'S');
  Writeln(b);
  t := '';
  b := (Length(t) > 0) and (t[1] = 'x') or (s = 'Short circuit');
  Writeln(b);
  b := (s <> '') and (Copy(s, 1, 5) = 'Short');
  Writeln(b);

  for i := 1 to 10 do
  begin
    a[i] := i * 3;
    bits[i] := Odd(i);
  end;
  Writeln(CountIf(4), ' ', CountIf(0));
  Writeln(Safe(0), ' ', Safe(7), ' ', Safe(11), ' ', Safe(5));
  k := 3;
  b := bits[k] and (a[k + 1] > 10) and (a[k * 2] = 18);
  Writeln(b);

  r := 2.5;
  Writeln(Between(r, 1, 3), ' ', Between(r, 3, 4));
  b := (r > 0) and (Sqrt(r) > 1.5);
  Writeln(b);
  b := (r < 0) or (Ln(r) > 0.9);
  Writeln(b);
  i := 0;
  b := (i <> 0) and (10 div i > 1);
  Writeln(b);
  b := (i = 0) or (10 mod i = 0);
  Writeln(b);
  r := 0;
  b := (r <> 0) and (1 / r > 0);
  Writeln(b);

  trace := 0;
  b := Mark(1, False) and Mark(2, True) or Mark(3, True) and (Mark(4, False) or Mark(5, True));
  Writeln(b, ' ', trace);
  trace := 0;
  b := not (Mark(1, True) or Mark(2, True)) and Mark(3, True);
  Writeln(b, ' ', trace);
  trace := 0;
  b := (Mark(1, True) xor Mark(2, True)) or Mark(3, False);
  Writeln(b, ' ', trace);
  trace := 0;
  c := Mark(1, True);
  d := Mark(2, False);
  b := (c and d) = (c or d);
  Writeln(b, ' ', trace);
  trace := 0;
  b := Mark(1, True) and Mark(2, True) and Mark(3, True) and Mark(4, False) and Mark(5, True);
  Writeln(b, ' ', trace);
  trace := 0;
  b := Mark(1, False) or Mark(2, False) or Mark(3, False) or Mark(4, False);
  Writeln(b, ' ', trace);
  trace := 0;
  k := Ord(Mark(1, False) and Mark(2, True)) + 2 * Ord(Mark(3, True));
  Writeln(k, ' ', trace);
  trace := 0;
  if (Mark(1, True) and Mark(2, False)) = False then Writeln('eq false ', trace);
  trace := 0;
  while Mark(1, False) and Mark(2, True) do ;
  repeat until Mark(3, True) or Mark(4, True);
  Writeln('loops ', trace);
  trace := 0;
  k := Ord(Mark(1, True) and Mark(2, True)) + 1;
  bits[k] := Mark(3, False) or Mark(4, True);
  Writeln(bits[2], ' ', trace);
  trace := 0;
  case Mark(1, False) and Mark(2, True) of
    False: Writeln('case false ', trace);
    True: Writeln('case true ', trace);
  end;
  trace := 0;
  with head^ do
    b := (Key = 3) and Mark(1, Name = 'three');
  Writeln(b, ' ', trace);
end.
