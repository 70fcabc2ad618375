program MendAssigned;
{ Assigned yields a proper boolean: stored in boolean variables and
  arrays, compared with True and False and with other booleans, written,
  combined with and/or/not, passed as an argument and used in conditions,
  for pointers whose low byte is zero as well as for nil. }
type
  PInt = ^Integer;
  PNode = ^Node;
  Node = record
    v: Integer;
    next: PNode;
  end;
var
  p, q: PInt;
  b, c: Boolean;
  flags: array[1..4] of Boolean;
  head, n: PNode;
  i, count: Integer;
  raw: Pointer;

procedure Show(const s: String; v: Boolean);
begin
  writeln(s, ' ', v, ' ', Ord(v));
end;

function NotNil(x: Pointer): Boolean;
begin
  NotNil := Assigned(x);
end;

begin
  p := nil;
  New(q);
  q^ := 5;
  b := Assigned(p);
  c := Assigned(q);
  writeln(b, ' ', c, ' ', Ord(b), ' ', Ord(c));
  writeln(Assigned(p), ' ', Assigned(q));
  Show('nil', Assigned(p));
  Show('new', Assigned(q));
  writeln(Assigned(q) = True, ' ', Assigned(p) = False, ' ', Assigned(q) = Assigned(p), ' ', c = True);
  writeln(Assigned(q) and not Assigned(p), ' ', Assigned(p) or Assigned(q), ' ', not Assigned(q));
  if Assigned(q) then writeln('q assigned');
  if not Assigned(p) then writeln('p not assigned');
  if Assigned(q) = True then writeln('q = True');
  if c <> Assigned(q) then writeln('wrong') else writeln('c = Assigned(q)');
  writeln(NotNil(p), ' ', NotNil(q));

  { pointers whose low byte is zero: every address 256-aligned }
  raw := Pointer(256);
  b := Assigned(raw);
  writeln('aligned ', b, ' ', Ord(b), ' ', b = True);
  raw := Pointer($12345600);
  c := Assigned(raw);
  writeln('aligned ', c, ' ', Ord(c), ' ', Assigned(raw) = True);

  { a list walked with Assigned }
  head := nil;
  for i := 1 to 4 do
  begin
    New(n);
    n^.v := i * 10;
    n^.next := head;
    head := n;
    flags[i] := Assigned(n^.next);
  end;
  for i := 1 to 4 do write(flags[i], ' ');
  writeln;
  count := 0;
  n := head;
  while Assigned(n) do
  begin
    count := count + n^.v;
    n := n^.next;
  end;
  writeln('sum ', count);
  while Assigned(head) do
  begin
    n := head^.next;
    Dispose(head);
    head := n;
  end;
  Dispose(q);
end.
