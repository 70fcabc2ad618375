program Collect;
{ A collection object in the style of the classic object libraries: a
  growable array of pointers with Insert, AtFree, IndexOf, ForEach and
  FirstThat taking procedural parameters, a sorted descendant with a
  virtual Compare and KeyOf, and a string collection below that. }

type
  PItem = ^TItem;
  TItem = record
    Name: string[12];
    Qty: Integer;
  end;

  TIterator = procedure(p: Pointer);
  TTest = function(p: Pointer): Boolean;

  PPtrArray = ^TPtrArray;
  TPtrArray = array[0..999] of Pointer;

  PCollection = ^TCollection;
  TCollection = object
    Items: PPtrArray;
    Count, Limit, Delta: Integer;
    constructor Init(aLimit, aDelta: Integer);
    destructor Done; virtual;
    function At(i: Integer): Pointer;
    procedure AtInsert(i: Integer; p: Pointer);
    procedure AtFree(i: Integer);
    procedure Insert(p: Pointer); virtual;
    procedure FreeItem(p: Pointer); virtual;
    function IndexOf(p: Pointer): Integer;
    procedure ForEach(action: TIterator);
    function FirstThat(test: TTest): Pointer;
    procedure SetLimit(aLimit: Integer);
  end;

  PSortedCollection = ^TSortedCollection;
  TSortedCollection = object(TCollection)
    Duplicates: Boolean;
    function Compare(k1, k2: Pointer): Integer; virtual;
    function KeyOf(p: Pointer): Pointer; virtual;
    function Search(key: Pointer; var index: Integer): Boolean;
    procedure Insert(p: Pointer); virtual;
  end;

  PItemCollection = ^TItemCollection;
  TItemCollection = object(TSortedCollection)
    function Compare(k1, k2: Pointer): Integer; virtual;
    procedure FreeItem(p: Pointer); virtual;
  end;

var
  Freed, Grown: Integer;

constructor TCollection.Init(aLimit, aDelta: Integer);
begin
  Items := nil;
  Count := 0;
  Limit := 0;
  Delta := aDelta;
  SetLimit(aLimit);
end;

destructor TCollection.Done;
var
  i: Integer;
begin
  for i := Count - 1 downto 0 do FreeItem(At(i));
  Count := 0;
  SetLimit(0);
end;

function TCollection.At(i: Integer): Pointer;
begin
  if (i < 0) or (i >= Count) then At := nil else At := Items^[i];
end;

procedure TCollection.SetLimit(aLimit: Integer);
var
  p: PPtrArray;
begin
  if aLimit < Count then aLimit := Count;
  if aLimit = Limit then Exit;
  if aLimit = 0 then p := nil
  else
  begin
    GetMem(p, aLimit * SizeOf(Pointer));
    if Count > 0 then Move(Items^, p^, Count * SizeOf(Pointer));
  end;
  if Limit > 0 then FreeMem(Items, Limit * SizeOf(Pointer));
  Items := p;
  Limit := aLimit;
end;

procedure TCollection.AtInsert(i: Integer; p: Pointer);
var
  j: Integer;
begin
  if Count = Limit then
  begin
    SetLimit(Limit + Delta);
    Inc(Grown);
  end;
  for j := Count downto i + 1 do Items^[j] := Items^[j - 1];
  Items^[i] := p;
  Inc(Count);
end;

procedure TCollection.AtFree(i: Integer);
var
  p: Pointer;
  j: Integer;
begin
  p := At(i);
  if p = nil then Exit;
  for j := i to Count - 2 do Items^[j] := Items^[j + 1];
  Dec(Count);
  FreeItem(p);
end;

procedure TCollection.Insert(p: Pointer);
begin
  AtInsert(Count, p);
end;

procedure TCollection.FreeItem(p: Pointer);
begin
  Inc(Freed);
end;

function TCollection.IndexOf(p: Pointer): Integer;
var
  i: Integer;
begin
  IndexOf := -1;
  for i := 0 to Count - 1 do
    if Items^[i] = p then
    begin
      IndexOf := i;
      Exit;
    end;
end;

procedure TCollection.ForEach(action: TIterator);
var
  i: Integer;
begin
  for i := 0 to Count - 1 do action(Items^[i]);
end;

function TCollection.FirstThat(test: TTest): Pointer;
var
  i: Integer;
begin
  FirstThat := nil;
  for i := 0 to Count - 1 do
    if test(Items^[i]) then
    begin
      FirstThat := Items^[i];
      Exit;
    end;
end;

function TSortedCollection.Compare(k1, k2: Pointer): Integer;
begin
  Compare := 0;
end;

function TSortedCollection.KeyOf(p: Pointer): Pointer;
begin
  KeyOf := p;
end;

function TSortedCollection.Search(key: Pointer; var index: Integer): Boolean;
var
  lo, hi, mid, c: Integer;
begin
  Search := False;
  lo := 0;
  hi := Count - 1;
  while lo <= hi do
  begin
    mid := (lo + hi) shr 1;
    c := Compare(KeyOf(Items^[mid]), key);
    if c < 0 then lo := mid + 1
    else
    begin
      hi := mid - 1;
      if c = 0 then
      begin
        Search := True;
        if not Duplicates then lo := mid;
      end;
    end;
  end;
  index := lo;
end;

procedure TSortedCollection.Insert(p: Pointer);
var
  i: Integer;
begin
  if not Search(KeyOf(p), i) or Duplicates then AtInsert(i, p)
  else FreeItem(p);
end;

function TItemCollection.Compare(k1, k2: Pointer): Integer;
var
  a, b: PItem;
begin
  a := k1;
  b := k2;
  if a^.Name < b^.Name then Compare := -1
  else if a^.Name > b^.Name then Compare := 1
  else Compare := 0;
end;

procedure TItemCollection.FreeItem(p: Pointer);
begin
  Dispose(PItem(p));
  inherited FreeItem(p);
end;

function NewItem(const n: string; q: Integer): PItem;
var
  p: PItem;
begin
  New(p);
  p^.Name := n;
  p^.Qty := q;
  NewItem := p;
end;

var
  Total: Integer;

procedure PrintItem(p: Pointer);
begin
  Write(PItem(p)^.Name, '=', PItem(p)^.Qty, ' ');
end;

procedure SumItem(p: Pointer);
begin
  Inc(Total, PItem(p)^.Qty);
end;

function IsEmpty(p: Pointer): Boolean;
begin
  IsEmpty := PItem(p)^.Qty = 0;
end;

function IsLarge(p: Pointer): Boolean;
begin
  IsLarge := PItem(p)^.Qty > 100;
end;

const
  Names: array[1..9] of string[8] = ('pear', 'apple', 'fig', 'kiwi', 'apple',
    'date', 'lime', 'fig', 'banana');
  Qtys: array[1..9] of Integer = (12, 40, 0, 7, 99, 250, 3, 5, 0);

var
  C: PItemCollection;
  Plain: TCollection;
  i, k: Integer;
  p: PItem;
  probe: TItem;

begin
  Freed := 0;
  Grown := 0;
  C := New(PItemCollection, Init(4, 3));
  C^.Duplicates := False;
  for i := 1 to 9 do C^.Insert(NewItem(Names[i], Qtys[i]));
  Writeln(C^.Count, ' items (limit ', C^.Limit, ', grown ', Grown, ' times, ', Freed, ' duplicates dropped)');
  C^.ForEach(PrintItem);
  Writeln;
  Total := 0;
  C^.ForEach(SumItem);
  Writeln('total ', Total);
  p := C^.FirstThat(IsEmpty);
  if p <> nil then Writeln('first empty: ', p^.Name, ' at ', C^.IndexOf(p));
  p := C^.FirstThat(IsLarge);
  if p <> nil then Writeln('first large: ', p^.Name);
  probe.Name := 'kiwi';
  if C^.Search(@probe, k) then Writeln('kiwi at ', k);
  probe.Name := 'cherry';
  if not C^.Search(@probe, k) then Writeln('cherry would go at ', k);
  C^.AtFree(0);
  C^.AtFree(C^.Count - 1);
  C^.AtFree(100);
  C^.ForEach(PrintItem);
  Writeln;
  Plain.Init(2, 2);
  for i := 1 to 5 do Plain.Insert(C^.At(i - 1));
  Plain.AtInsert(0, C^.At(2));
  Plain.ForEach(PrintItem);
  Writeln(' (', Plain.Count, ' in a plain collection)');
  Plain.Count := 0;
  Plain.Done;
  Dispose(C, Done);
  Writeln('freed ', Freed, ', grown ', Grown);
end.
