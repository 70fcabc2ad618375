unit tpf_stock;
{ The record type of a stock file and routines that take the file as a
  VAR parameter, for tp_recdb. }
interface
type
  TName = String[15];
  TItem = record
    Key: LongInt;
    Name: TName;
    Price: Real;
    Tags: array[1..3] of Char;
    Active: Boolean;
  end;
  TItemFile = file of TItem;
var
  Journal: file of LongInt;
procedure OpenStock(var F: TItemFile; const Name: String);
function CountActive(var F: TItemFile): LongInt;
implementation
{ Opens the file, creating it when it does not exist yet. }
procedure OpenStock(var F: TItemFile; const Name: String);
begin
  Assign(F, Name);
  {$I-}
  Reset(F);
  {$I+}
  if IOResult <> 0 then
    Rewrite(F);
end;
function CountActive(var F: TItemFile): LongInt;
var
  E: TItem;
  N: LongInt;
begin
  N := 0;
  Seek(F, 0);
  while not Eof(F) do
  begin
    Read(F, E);
    if E.Active then Inc(N);
  end;
  CountActive := N;
end;
end.
