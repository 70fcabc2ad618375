program tp_heaperror;
{ HeapError: a heap function that gives a reserve back and asks for
  another try (2), then lets New and GetMem give nil (1). OpenString
  parameters. Expected output checked by hand (4 MB heap). }
{$F+}
type
  PBig = ^TBig;
  TBig = array[1..524288] of Byte;
var
  Reserve: Pointer;
  Calls, Count: Integer;
  Blocks: array[1..20] of PBig;
  S5: string[5];
  S: string;

function HeapFunc(Size: Word): Integer;
begin
  Inc(Calls);
  if Reserve <> nil then
  begin
    FreeMem(Reserve, 1048576);
    Reserve := nil;
    HeapFunc := 2;
  end
  else
    HeapFunc := 1;
end;

procedure Shout(var T: OpenString);
begin
  T := T + '!!!';
end;

begin
  GetMem(Reserve, 1048576);
  HeapError := @HeapFunc;
  Calls := 0;
  Count := 0;
  repeat
    Inc(Count);
    New(Blocks[Count]);
    if Blocks[Count] <> nil then Blocks[Count]^[524288] := Count;
  until Blocks[Count] = nil;
  Dec(Count);
  writeln('blocks ', Count, ', heap function called ', Calls, ' times, reserve ', Reserve = nil);
  writeln(Blocks[Count]^[524288], ' ', MaxAvail < SizeOf(TBig));
  while Count > 0 do
  begin
    Dispose(Blocks[Count]);
    Dec(Count);
  end;
  New(Blocks[1]);
  writeln(Blocks[1] <> nil, ' ', Calls);
  Dispose(Blocks[1]);
  S5 := 'ab'; Shout(S5); Shout(S5); writeln(S5);
  S := 'ab'; Shout(S); Shout(S); writeln(S);
end.
