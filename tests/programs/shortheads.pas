program ShortHeads;
{ Bodies of forward and interface routines with their headings cut to the
  name. }
uses ShortUnit;

type
  PNode = ^TNode;
  TNode = record
    Value: integer;
    Next: PNode;
  end;

var
  a, b: integer;
  c: TCounter;
  p: PCounter;
  list: PNode;

function IsEven(n: integer): boolean; forward;
function IsOdd(n: integer): boolean; forward;
procedure Report(const what: string; n: integer; flag: boolean); forward;
procedure Hello; forward;
function Answer: integer; forward;
function Sum(p: PNode): integer; forward;

function IsEven;
begin
  if n = 0 then IsEven := true else IsEven := IsOdd(n - 1);
end;

function IsOdd;
begin
  if n = 0 then IsOdd := false else IsOdd := IsEven(n - 1);
end;

procedure Report;
begin
  writeln(what, ' ', n, ' ', flag);
end;

procedure Hello;
begin
  writeln('hello');
end;

function Answer;
begin
  Answer := 42;
end;

function Sum;
begin
  if p = nil then Sum := 0 else Sum := p^.Value + Sum(p^.Next);
end;

procedure Push(v: integer);
var
  n: PNode;
begin
  new(n);
  n^.Value := v;
  n^.Next := list;
  list := n;
end;

procedure Outer(k: integer);
  procedure Inner(depth: integer; tag: char); forward;
  procedure Helper(depth: integer);
  begin
    if depth > 0 then Inner(depth - 1, '*');
  end;
  procedure Inner;
  begin
    write(tag, depth, ' ');
    Helper(depth);
  end;
begin
  Inner(k, '#');
  writeln;
end;

begin
  Report('even', 10, IsEven(10));
  Report('odd', 7, IsOdd(7));
  Report('even', 7, IsEven(7));
  Hello;
  writeln(Answer);
  list := nil;
  Push(3);
  Push(4);
  Push(5);
  writeln(Sum(list));
  Outer(3);
  writeln(Twice(21));
  a := 1;
  b := 2;
  Swap(a, b);
  writeln(a, ' ', b);
  writeln(Greeting('world', 2));
  c.Init(10, 5);
  c.Advance(3);
  writeln(c.Value, ' ', c.Describe('count='));
  new(p, Init(1, 1));
  p^.Advance(4);
  writeln(p^.Describe('p='));
  dispose(p);
end.
