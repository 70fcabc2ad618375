program RecDb;
{ A record database in a typed file whose record type comes from a unit:
  appending at FileSize, listing with FilePos, updating a record in place
  with Seek, several records read by one Read, a record read through a
  pointer, the file in a record and passed as a VAR parameter, reopening,
  Truncate, Rename and Erase; a file of a unit's type declared in the
  unit. }
uses tpf_stock;
type
  TStore = record
    F: TItemFile;
    Count: LongInt;
  end;
var
  Db: TStore;
  E: TItem;
  Es: array[1..3] of TItem;
  I, N: LongInt;
  P: ^TItem;

procedure AddItem(var F: TItemFile; Key: LongInt; const Name: String; Price: Real);
var
  E: TItem;
begin
  E.Key := Key;
  E.Name := Name;
  E.Price := Price;
  E.Tags := 'abc';
  E.Tags[2] := Chr(Ord('a') + Key mod 26);
  E.Active := Odd(Key);
  Seek(F, FileSize(F));
  Write(F, E);
end;

procedure Dump(var F: TItemFile);
var
  E: TItem;
begin
  Seek(F, 0);
  while not Eof(F) do
  begin
    Read(F, E);
    WriteLn(FilePos(F):3, E.Key:5, ' ', E.Name, ' ', E.Price:0:2, ' ', E.Tags, ' ', E.Active);
  end;
end;

begin
  OpenStock(Db.F, 'stock.dat');
  with Db do
  begin
    AddItem(F, 10, 'Apple', 1.25);
    AddItem(F, 11, 'Banana', 0.5);
    AddItem(F, 12, 'Cherry', 3);
    AddItem(F, 13, 'Date', 7.75);
    Count := FileSize(F);
  end;
  WriteLn('count ', Db.Count, ' active ', CountActive(Db.F));
  Dump(Db.F);

  { update the second record in place }
  Seek(Db.F, 1);
  Read(Db.F, E);
  E.Price := E.Price * 2;
  E.Name := 'Big ' + E.Name;
  Seek(Db.F, FilePos(Db.F) - 1);
  Write(Db.F, E);
  Seek(Db.F, 0);
  Read(Db.F, Es[1], Es[2], Es[3]);
  for I := 1 to 3 do
    WriteLn(Es[I].Name, ' ', Es[I].Price:0:2);
  New(P);
  Seek(Db.F, 3);
  Read(Db.F, P^);
  WriteLn('via pointer ', P^.Name, ' eof ', Eof(Db.F));
  Dispose(P);
  Close(Db.F);

  { the records are still there when the file is opened again }
  OpenStock(Db.F, 'stock.dat');
  AddItem(Db.F, 14, 'Elderberry', 12.5);
  WriteLn('reopened ', FileSize(Db.F), ' active ', CountActive(Db.F));
  Seek(Db.F, 2);
  Truncate(Db.F);
  WriteLn('truncated ', FileSize(Db.F), ' at ', FilePos(Db.F), ' eof ', Eof(Db.F));
  Dump(Db.F);
  Close(Db.F);
  Rename(Db.F, 'stock2.dat');
  OpenStock(Db.F, 'stock2.dat');
  WriteLn('renamed ', FileSize(Db.F));
  Close(Db.F);
  Erase(Db.F);
  OpenStock(Db.F, 'stock2.dat');
  WriteLn('erased ', FileSize(Db.F));
  Close(Db.F);
  Erase(Db.F);

  { the unit's own file variable }
  Assign(Journal, 'journal.dat');
  Rewrite(Journal);
  for I := 1 to 5 do
    Write(Journal, I * I);
  Reset(Journal);
  N := 0;
  while not Eof(Journal) do
  begin
    Read(Journal, I);
    N := N + I;
  end;
  WriteLn('journal ', FileSize(Journal), ' sum ', N);
  Close(Journal);
  Erase(Journal);
end.
