program Queues;
{ A stack and a queue of jobs built from records on the heap, a priority
  queue kept as a sorted list, and a ring buffer in a block taken with
  GetMem; a small scheduler moves jobs between them. }

type
  PJob = ^TJob;
  TJob = record
    Id: Integer;
    Prio: Byte;
    Work: Integer;
    Next: PJob;
  end;

  TQueue = record
    Head, Tail: PJob;
    Len: Integer;
  end;

  PRing = ^TRing;
  TRing = array[0..999] of Integer;

var
  Live: Integer;

function MakeJob(id, prio, work: Integer): PJob;
var
  j: PJob;
begin
  New(j);
  j^.Id := id;
  j^.Prio := prio;
  j^.Work := work;
  j^.Next := nil;
  Inc(Live);
  MakeJob := j;
end;

procedure Push(var top: PJob; j: PJob);
begin
  j^.Next := top;
  top := j;
end;

function Pop(var top: PJob): PJob;
var
  j: PJob;
begin
  j := top;
  if j <> nil then
  begin
    top := j^.Next;
    j^.Next := nil;
  end;
  Pop := j;
end;

procedure Enqueue(var q: TQueue; j: PJob);
begin
  j^.Next := nil;
  if q.Tail = nil then q.Head := j else q.Tail^.Next := j;
  q.Tail := j;
  Inc(q.Len);
end;

function Dequeue(var q: TQueue): PJob;
var
  j: PJob;
begin
  j := q.Head;
  if j <> nil then
  begin
    q.Head := j^.Next;
    if q.Head = nil then q.Tail := nil;
    j^.Next := nil;
    Dec(q.Len);
  end;
  Dequeue := j;
end;

procedure PrioInsert(var list: PJob; j: PJob);
var
  p: PJob;
begin
  if (list = nil) or (j^.Prio > list^.Prio) then
  begin
    j^.Next := list;
    list := j;
  end
  else
  begin
    p := list;
    while (p^.Next <> nil) and (p^.Next^.Prio >= j^.Prio) do p := p^.Next;
    j^.Next := p^.Next;
    p^.Next := j;
  end;
end;

procedure ShowList(const title: string; p: PJob);
begin
  Write(title, ':');
  while p <> nil do
  begin
    Write(' #', p^.Id, '(p', p^.Prio, ',w', p^.Work, ')');
    p := p^.Next;
  end;
  Writeln;
end;

procedure Kill(j: PJob);
begin
  Dispose(j);
  Dec(Live);
end;

var
  Stack, Prio, j: PJob;
  Q: TQueue;
  Ring: PRing;
  RingSize, RHead, RCount: Integer;
  i, tick, done: Integer;
  sum: LongInt;

begin
  Live := 0;
  Stack := nil;
  Prio := nil;
  Q.Head := nil; Q.Tail := nil; Q.Len := 0;
  for i := 1 to 6 do Push(Stack, MakeJob(i, (i * 7) mod 5, i * 3));
  ShowList('stack', Stack);
  { move the stack into the queue, top first }
  while Stack <> nil do Enqueue(Q, Pop(Stack));
  ShowList('queue', Q.Head);
  Writeln('queue length ', Q.Len);
  { round robin: each tick takes 4 units of work }
  tick := 0;
  done := 0;
  RingSize := 16;
  GetMem(Ring, RingSize * SizeOf(Integer));
  RHead := 0;
  RCount := 0;
  while Q.Len > 0 do
  begin
    Inc(tick);
    j := Dequeue(Q);
    Dec(j^.Work, 4);
    if j^.Work <= 0 then
    begin
      Inc(done);
      { remember finished ids in the ring buffer }
      Ring^[(RHead + RCount) mod RingSize] := j^.Id * 100 + tick;
      if RCount < RingSize then Inc(RCount) else RHead := (RHead + 1) mod RingSize;
      PrioInsert(Prio, j);
    end
    else
      Enqueue(Q, j);
  end;
  Writeln(done, ' jobs done in ', tick, ' ticks');
  Write('finish log:');
  sum := 0;
  for i := 0 to RCount - 1 do
  begin
    Write(' ', Ring^[(RHead + i) mod RingSize]);
    Inc(sum, Ring^[(RHead + i) mod RingSize]);
  end;
  Writeln('  sum ', sum);
  FreeMem(Ring, RingSize * SizeOf(Integer));
  ShowList('by priority', Prio);
  while Prio <> nil do
  begin
    j := Pop(Prio);
    Write(j^.Id, ' ');
    Kill(j);
  end;
  Writeln;
  Writeln('live jobs: ', Live, ', queue empty: ', (Q.Head = nil) and (Q.Tail = nil));
end.
