program ObjEventSim;
{ A discrete event simulation of a small shop: events are objects of
  three kinds kept in a binary heap of pointers ordered by time, each
  event's Fire method schedules further events, a queue of customers is
  a linked list, and statistics are printed with formatted reals. }
const
  MaxHeap = 64;
  Servers = 2;
type
  PEvent = ^TEvent;
  TEvent = object
    time: Real;
    seq: Integer;
    constructor Init(t: Real);
    destructor Done; virtual;
    procedure Fire; virtual;
    function Kind: String; virtual;
    function Before(other: PEvent): Boolean;
    procedure Trace;
  end;

  PArrival = ^TArrival;
  TArrival = object(TEvent)
    customer: Integer;
    constructor Init(t: Real; c: Integer);
    procedure Fire; virtual;
    function Kind: String; virtual;
  end;

  PDeparture = ^TDeparture;
  TDeparture = object(TArrival)
    server: Integer;
    constructor Init(t: Real; c, s: Integer);
    procedure Fire; virtual;
    function Kind: String; virtual;
  end;

  PReport = ^TReport;
  TReport = object(TEvent)
    procedure Fire; virtual;
    function Kind: String; virtual;
  end;

  TStats = record
    served, maxQueue: Integer;
    totalWait, busyTime: Real;
  end;

  PWaiter = ^TWaiter;
  TWaiter = record
    customer: Integer;
    since: Real;
    next: PWaiter;
  end;

  THeap = object
    items: array[1..MaxHeap] of PEvent;
    size: Integer;
    procedure Clear;
    procedure Push(e: PEvent);
    function Pop: PEvent;
    function Empty: Boolean;
  end;

var
  heap: THeap;
  now: Real;
  nextSeq: Integer;
  busy: array[1..Servers] of Integer;
  busySince: array[1..Servers] of Real;
  qHead, qTail: PWaiter;
  qLen: Integer;
  stats: TStats;
  rnd: LongInt;
  traced: Integer;

function Random100: Integer;
begin
  rnd := (rnd * 421 + 1663) mod 7875;
  Random100 := rnd mod 100;
end;

constructor TEvent.Init(t: Real);
begin
  time := t;
  seq := nextSeq;
  Inc(nextSeq);
end;

destructor TEvent.Done;
begin
end;

procedure TEvent.Fire;
begin
end;

function TEvent.Kind: String;
begin
  Kind := 'event';
end;

function TEvent.Before(other: PEvent): Boolean;
begin
  if time <> other^.time then Before := time < other^.time
  else Before := seq < other^.seq;
end;

procedure TEvent.Trace;
begin
  if traced < 14 then
  begin
    writeln(time:7:2, '  ', Kind, ' #', seq);
    Inc(traced);
  end;
end;

procedure THeap.Clear;
begin
  size := 0;
end;

function THeap.Empty: Boolean;
begin
  Empty := size = 0;
end;

procedure THeap.Push(e: PEvent);
var
  i: Integer;
  t: PEvent;
begin
  Inc(size);
  items[size] := e;
  i := size;
  while (i > 1) and items[i]^.Before(items[i div 2]) do
  begin
    t := items[i]; items[i] := items[i div 2]; items[i div 2] := t;
    i := i div 2;
  end;
end;

function THeap.Pop: PEvent;
var
  i, c: Integer;
  t: PEvent;
begin
  Pop := items[1];
  items[1] := items[size];
  Dec(size);
  i := 1;
  while 2 * i <= size do
  begin
    c := 2 * i;
    if (c < size) and items[c + 1]^.Before(items[c]) then Inc(c);
    if not items[c]^.Before(items[i]) then Break;
    t := items[i]; items[i] := items[c]; items[c] := t;
    i := c;
  end;
end;

function FreeServer: Integer;
var
  s: Integer;
begin
  FreeServer := 0;
  for s := 1 to Servers do
    if busy[s] = 0 then
    begin
      FreeServer := s;
      Exit;
    end;
end;

procedure StartService(s, c: Integer; waited: Real);
begin
  busy[s] := c;
  busySince[s] := now;
  stats.totalWait := stats.totalWait + waited;
  heap.Push(New(PDeparture, Init(now + 3 + Random100 / 16, c, s)));
end;

constructor TArrival.Init(t: Real; c: Integer);
begin
  inherited Init(t);
  customer := c;
end;

procedure TArrival.Fire;
var
  s: Integer;
  w: PWaiter;
begin
  s := FreeServer;
  if s > 0 then
    StartService(s, customer, 0)
  else
  begin
    New(w);
    w^.customer := customer;
    w^.since := now;
    w^.next := nil;
    if qTail = nil then qHead := w else qTail^.next := w;
    qTail := w;
    Inc(qLen);
    if qLen > stats.maxQueue then stats.maxQueue := qLen;
  end;
  if customer < 20 then
    heap.Push(New(PArrival, Init(now + 0.5 + Random100 / 32, customer + 1)));
end;

function TArrival.Kind: String;
var
  t: String;
begin
  Str(customer, t);
  Kind := 'arrival of ' + t;
end;

constructor TDeparture.Init(t: Real; c, s: Integer);
begin
  inherited Init(t, c);
  server := s;
end;

procedure TDeparture.Fire;
var
  w: PWaiter;
begin
  Inc(stats.served);
  stats.busyTime := stats.busyTime + (now - busySince[server]);
  busy[server] := 0;
  if qHead <> nil then
  begin
    w := qHead;
    qHead := w^.next;
    if qHead = nil then qTail := nil;
    Dec(qLen);
    StartService(server, w^.customer, now - w^.since);
    Dispose(w);
  end;
end;

function TDeparture.Kind: String;
var
  t: String;
begin
  Str(server, t);
  Kind := inherited Kind + ' leaves ' + t;
end;

procedure TReport.Fire;
begin
  writeln('  report at ', now:0:1, ': served ', stats.served, ', queue ', qLen,
    ', busy ', Ord(busy[1] <> 0) + Ord(busy[2] <> 0));
  if now < 30 then heap.Push(New(PReport, Init(now + 10)));
end;

function TReport.Kind: String;
begin
  Kind := 'report';
end;

var
  e: PEvent;
  fired: Integer;

begin
  rnd := 17;
  nextSeq := 1;
  traced := 0;
  heap.Clear;
  busy[1] := 0; busy[2] := 0;
  qHead := nil; qTail := nil; qLen := 0;
  with stats do
  begin
    served := 0;
    maxQueue := 0;
    totalWait := 0;
    busyTime := 0;
  end;
  heap.Push(New(PArrival, Init(0, 1)));
  heap.Push(New(PReport, Init(10)));
  fired := 0;
  while not heap.Empty do
  begin
    e := heap.Pop;
    now := e^.time;
    e^.Trace;
    e^.Fire;
    Inc(fired);
    Dispose(e, Done);
  end;
  writeln('events fired: ', fired, ', last at ', now:0:3);
  with stats do
  begin
    writeln('served ', served, ', longest queue ', maxQueue);
    writeln('mean wait ', totalWait / served:8:3, ', utilisation ', busyTime / (Servers * now) * 100:6:2, '%');
  end;
end.
