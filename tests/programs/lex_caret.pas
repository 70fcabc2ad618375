{ Control characters written with a caret (^M is #13) in constants,
  strings, case labels and expressions, next to pointer types and
  dereferences written with the same character. }
program lex_caret;

type
  PNode = ^TNode;
  TNode = record
    Value: integer;
    Next: PNode;
  end;
  T = integer;
  PT = ^T;
  TArr = array[1..3] of ^T;

const
  CR = ^M;
  LF = ^J;
  CrLf = ^M^J;
  Esc = ^[;
  Bell = ^G;
  Line = 'abc'^M^J'def';
  Pair = #13^J;
  Lower = ^m;
  Odd = ^@^_^\^]^^;
  Keys: array[1..3] of char = (^A, ^B, ^Z);

var
  head, p: PNode;
  q: PT;
  arr: TArr;
  c: char;
  s: string;
  i, n: integer;

procedure ShowCodes(const s: string);
var k: integer;
begin
  write(length(s), ':');
  for k := 1 to length(s) do write(' ', ord(s[k]));
  writeln;
end;

function Classify(ch: char): string;
begin
  case ch of
    ^I: Classify := 'tab';
    ^M, ^J: Classify := 'line end';
    ^[: Classify := 'escape';
    ^A..^H: Classify := 'low control';
  else
    Classify := 'other';
  end;
end;

begin
  head := nil;
  for i := 1 to 3 do
  begin
    new(p);
    p^.Value := i * 10;
    p^.Next := head;
    head := p;
  end;
  n := 0;
  p := head;
  while p <> nil do
  begin
    n := n + p^.Value;
    p := p^.Next;
  end;
  writeln('sum ', n, ' first ', head^.Value, ' second ', head^.Next^.Value);
  new(q); q^ := 7;
  arr[1] := q;
  arr[2] := q;
  writeln(arr[1]^ + arr[2]^);

  writeln(ord(CR), ' ', ord(LF), ' ', ord(Esc), ' ', ord(Bell), ' ', ord(Lower));
  ShowCodes(CrLf);
  ShowCodes(Line);
  ShowCodes(Pair);
  ShowCodes(Odd);
  for i := 1 to 3 do write(ord(Keys[i]), ' ');
  writeln;

  c := ^I;
  if c = ^I then writeln('tab found');
  s := 'x' + ^G + 'y' + CrLf;
  ShowCodes(s);
  s := 'one'^I'two';
  writeln(pos(^I, s));
  for i := 0 to 31 do
    if Classify(chr(i)) <> 'other' then write(i, '=', Classify(chr(i)), ' ');
  writeln;
  c := ^Z;
  writeln(ord(c) - ord(^A) + 1, ' ', c > ^Y, ' ', ^A < ^B);
  if c in [^A..^Z] then writeln('in range');
  dispose(q);
end.
