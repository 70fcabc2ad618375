{ Run it: ./run.sh examples/linkedlist.pas
  A sorted linked list of words with counts: insert, find, delete, print. }
program LinkedList;
type
  PEntry = ^Entry;
  Entry = record
    word: String[20];
    count: Integer;
    next: PEntry;
  end;
var
  list: PEntry;
  text: String;
  i, start: Integer;

procedure Add(var l: PEntry; const w: String);
var
  p, q: PEntry;
begin
  if (l = nil) or (w < l^.word) then
  begin
    New(p);
    p^.word := w;
    p^.count := 1;
    p^.next := l;
    l := p;
  end
  else if w = l^.word then
    l^.count := l^.count + 1
  else
  begin
    q := l;
    Add(q^.next, w);
  end;
end;

procedure Remove(var l: PEntry; const w: String);
var
  p: PEntry;
begin
  if l = nil then exit;
  if l^.word = w then
  begin
    p := l;
    l := l^.next;
    Dispose(p);
  end
  else
    Remove(l^.next, w);
end;

procedure Print(l: PEntry);
begin
  while l <> nil do
  begin
    writeln(l^.word:12, l^.count:4);
    l := l^.next;
  end;
end;

procedure FreeAll(var l: PEntry);
var
  p: PEntry;
begin
  while l <> nil do
  begin
    p := l;
    l := l^.next;
    Dispose(p);
  end;
end;

begin
  list := nil;
  text := 'the cat and the dog and the bird saw a cat ';
  start := 1;
  for i := 1 to Length(text) do
    if text[i] = ' ' then
    begin
      if i > start then
        Add(list, Copy(text, start, i - start));
      start := i + 1;
    end;
  Print(list);
  writeln('without "the":');
  Remove(list, 'the');
  Print(list);
  FreeAll(list);
end.
