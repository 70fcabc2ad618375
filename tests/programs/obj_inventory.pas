program ObjInventory;
{ A stock keeper that reads commands from standard input until Eof:
  items are objects in a linked list kept in name order, with a derived
  kind of item for bulk goods; the command words and numbers are taken
  apart by hand, values are reals printed with formats, and a summary is
  written to a text file and read back. }
type
  PItem = ^TItem;
  TItem = object
    name: String[12];
    qty: LongInt;
    price: Real;
    next: PItem;
    constructor Init(const n: String; q: LongInt; p: Real);
    destructor Done; virtual;
    function Value: Real; virtual;
    function Kind: String; virtual;
    procedure Print;
  end;

  PBulk = ^TBulk;
  TBulk = object(TItem)
    function Value: Real; virtual;
    function Kind: String; virtual;
  end;

var
  first: PItem;
  errors: Integer;

constructor TItem.Init(const n: String; q: LongInt; p: Real);
begin
  name := n;
  qty := q;
  price := p;
  next := nil;
end;

destructor TItem.Done;
begin
end;

function TItem.Value: Real;
begin
  Value := qty * price;
end;

function TItem.Kind: String;
begin
  Kind := 'unit';
end;

procedure TItem.Print;
begin
  writeln('  ', name:10, qty:6, price:8:2, Value:10:2, '  ', Kind);
end;

{ Bulk goods of 100 or more get a tenth off. }
function TBulk.Value: Real;
begin
  if qty >= 100 then Value := inherited Value * 0.9 else Value := inherited Value;
end;

function TBulk.Kind: String;
begin
  Kind := 'bulk';
end;

function Find(const n: String): PItem;
var
  p: PItem;
begin
  p := first;
  while (p <> nil) and (p^.name <> n) do p := p^.next;
  Find := p;
end;

procedure Insert(it: PItem);
var
  p: PItem;
begin
  if (first = nil) or (it^.name < first^.name) then
  begin
    it^.next := first;
    first := it;
  end
  else
  begin
    p := first;
    while (p^.next <> nil) and (p^.next^.name < it^.name) do p := p^.next;
    it^.next := p^.next;
    p^.next := it;
  end;
end;

procedure Remove(const n: String);
var
  p, q: PItem;
begin
  if first = nil then Exit;
  if first^.name = n then
  begin
    q := first;
    first := first^.next;
  end
  else
  begin
    p := first;
    while (p^.next <> nil) and (p^.next^.name <> n) do p := p^.next;
    q := p^.next;
    if q <> nil then p^.next := q^.next;
  end;
  if q = nil then
    Inc(errors)
  else
  begin
    writeln('removed ', q^.name);
    Dispose(q, Done);
  end;
end;

function Total: Real;
var
  p: PItem;
  s: Real;
begin
  s := 0;
  p := first;
  while p <> nil do
  begin
    s := s + p^.Value;
    p := p^.next;
  end;
  Total := s;
end;

function NextWord(var line: String): String;
var
  w: String;
begin
  while (Length(line) > 0) and (line[1] = ' ') do Delete(line, 1, 1);
  w := '';
  while (Length(line) > 0) and (line[1] <> ' ') do
  begin
    w := w + line[1];
    Delete(line, 1, 1);
  end;
  NextWord := w;
end;

procedure Command(line: String);
var
  cmd, n: String;
  q: LongInt;
  pr: Real;
  code: Integer;
  p: PItem;
begin
  cmd := NextWord(line);
  n := NextWord(line);
  if cmd = 'add' then
  begin
    Val(NextWord(line), q, code);
    Val(NextWord(line), pr, code);
    p := Find(n);
    if p <> nil then
      p^.qty := p^.qty + q
    else if pr < 0.1 then
      Insert(New(PBulk, Init(n, q, pr)))
    else
      Insert(New(PItem, Init(n, q, pr)));
  end
  else if cmd = 'take' then
  begin
    Val(NextWord(line), q, code);
    p := Find(n);
    if (p = nil) or (p^.qty < q) then
    begin
      writeln('cannot take ', q, ' ', n);
      Inc(errors);
    end
    else
      p^.qty := p^.qty - q;
  end
  else if cmd = 'price' then
  begin
    Val(NextWord(line), pr, code);
    p := Find(n);
    if p <> nil then p^.price := pr;
  end
  else if cmd = 'remove' then
    Remove(n)
  else if (cmd = 'list') or (cmd = 'report') then
  begin
    p := first;
    while p <> nil do
    begin
      p^.Print;
      p := p^.next;
    end;
    writeln('  total value ', Total:0:2);
  end
  else
    Inc(errors);
end;

var
  line: String;
  lines: Integer;
  f: Text;
  p: PItem;
  s: String;

begin
  first := nil;
  errors := 0;
  lines := 0;
  while not Eof do
  begin
    readln(line);
    Inc(lines);
    writeln('> ', line);
    Command(line);
  end;
  writeln(lines, ' commands, ', errors, ' errors');

  Assign(f, 'obj_inventory.tmp');
  Rewrite(f);
  p := first;
  while p <> nil do
  begin
    writeln(f, p^.name, ' ', p^.qty, ' ', p^.Value:0:3);
    p := p^.next;
  end;
  Close(f);
  Reset(f);
  while not Eof(f) do
  begin
    readln(f, s);
    writeln('file: ', s);
  end;
  Close(f);
  Erase(f);
  while first <> nil do
  begin
    p := first;
    first := first^.next;
    Dispose(p, Done);
  end;
end.
