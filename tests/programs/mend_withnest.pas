program MendWithNest;
{ Nested with statements keep the address of every outer record: with a do
  with b do using fields of both, where the records are globals, locals,
  var parameters, array elements indexed by variables and records reached
  through pointers (p^, p^.next^), and the inner with's record is a field
  of the outer one or an unrelated record. }
type
  PNode = ^Node;
  Node = record
    key, val: Integer;
    tag: Char;
    next: PNode;
  end;
  Inner = record
    u, v: Integer;
  end;
  Outer = record
    a, b: Integer;
    inn: Inner;
    name: String[10];
  end;
  Pair = record
    left, right: Outer;
  end;

var
  o1, o2: Outer;
  arr: array[1..4] of Outer;
  pairs: array[0..2] of Pair;
  head, p: PNode;
  i, j, k: Integer;

procedure Fill(var x: Outer; var y: Inner; base: Integer);
begin
  with x do
    with y do
    begin
      a := base;
      u := base * 10;
      b := a + u;
      v := b - a + 1;
      inn.u := u + v;
    end;
end;

function Sum(var x: Outer): Integer;
var
  loc: Inner;
begin
  loc.u := 1000;
  loc.v := 2000;
  with x do
    with loc do
      Sum := a + b + inn.u + inn.v + u + v;
end;

begin
  { globals, inner record unrelated }
  o1.a := 1; o1.b := 2; o1.inn.u := 3; o1.inn.v := 4; o1.name := 'one';
  o2.a := 10; o2.b := 20; o2.inn.u := 30; o2.inn.v := 40; o2.name := 'two';
  with o1 do
    with o2.inn do
    begin
      writeln(a, ' ', b, ' ', u, ' ', v, ' ', name);
      a := u + v;
      u := b * 100;
    end;
  writeln(o1.a, ' ', o2.inn.u);

  { outer array element, inner a field of it; both indexed by variables }
  for i := 1 to 4 do
    with arr[i] do
    begin
      a := i;
      b := i * i;
      with inn do
      begin
        u := a + b;
        v := u * b - a;
        name := 'e';
        name[1] := Chr(Ord('a') + i);
      end;
    end;
  for i := 1 to 4 do
    with arr[i] do
      with inn do
        writeln(name, ' ', a, ' ', b, ' ', u, ' ', v, ' ', a * u - b * v);

  { two array elements at once: with arr[i] do with arr[j] do }
  i := 1; j := 4;
  with arr[i] do
    with arr[j].inn do
    begin
      a := u;
      b := v;
      u := 0;
    end;
  writeln(arr[1].a, ' ', arr[1].b, ' ', arr[4].inn.u, ' ', arr[4].inn.v);

  { three levels through records of records }
  for k := 0 to 2 do
    with pairs[k] do
      with left do
        with right.inn do
        begin
          a := k + 1;
          u := a * 7;
          v := u + a;
          b := v - u;
          right.a := a + b + u + v;
        end;
  for k := 0 to 2 do
    with pairs[k], left do
      writeln(k, ': ', a, ' ', b, ' ', right.a, ' ', right.inn.u, ' ', right.inn.v);

  { through pointers: with p^ do with p^.next^ do }
  head := nil;
  for i := 1 to 5 do
  begin
    New(p);
    p^.key := i;
    p^.val := i * 100;
    p^.tag := Chr(Ord('A') + i - 1);
    p^.next := head;
    head := p;
  end;
  p := head;
  while p^.next <> nil do
  begin
    with p^ do
      with o1.inn do
      begin
        u := key;
        val := val + u + next^.key;
      end;
    with p^ do
    begin
      with next^ do
        write(tag, key, ':', val, ' ');
      writeln(tag, key, ':', val);
    end;
    p := p^.next;
  end;
  with head^ do
    with next^ do
      with next^ do
        writeln('third ', tag, ' ', key, ' ', val);
  while head <> nil do
  begin
    p := head^.next;
    Dispose(head);
    head := p;
  end;

  { var parameters and locals }
  Fill(o2, o1.inn, 7);
  writeln(o2.a, ' ', o2.b, ' ', o1.inn.u, ' ', o1.inn.v, ' ', o2.inn.u);
  writeln(Sum(arr[2]), ' ', Sum(o2));
end.
