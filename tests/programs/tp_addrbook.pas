program AddrBook;
{ A menu-driven address book in a file of records, commands read from the
  standard input: add, list, find, change a record in place, delete by
  copying the others to a new file (then Erase and Rename), count with
  FileSize, and open an existing book or create a new one under $I-. }
const
  BookName = 'addr.dat';
  TempName = 'addr.tmp';
type
  TPerson = record
    Name: String[20];
    Phone: String[12];
    Age: Byte;
    Deleted: Boolean;
  end;
  TBook = file of TPerson;
var
  Book: TBook;
  Cmd: Char;
  Line: String;

procedure OpenBook(var B: TBook);
begin
  Assign(B, BookName);
  {$I-}
  Reset(B);
  {$I+}
  if IOResult <> 0 then
  begin
    WriteLn('new book');
    Rewrite(B);
  end;
end;

procedure Add(var B: TBook);
var
  P: TPerson;
  Code: Integer;
begin
  ReadLn(P.Name);
  ReadLn(P.Phone);
  ReadLn(Line);
  Val(Line, P.Age, Code);
  P.Deleted := False;
  Seek(B, FileSize(B));
  Write(B, P);
  WriteLn('added ', P.Name, ' as #', FilePos(B));
end;

procedure List(var B: TBook);
var
  P: TPerson;
  N: Integer;
begin
  Reset(B);
  N := 0;
  while not Eof(B) do
  begin
    Read(B, P);
    Inc(N);
    WriteLn(N:2, '. ', P.Name, '':20 - Length(P.Name), P.Phone:12, P.Age:4);
  end;
  WriteLn(FileSize(B), ' entries');
end;

function Find(var B: TBook; const Name: String): Integer;
var
  P: TPerson;
begin
  Find := -1;
  Seek(B, 0);
  while not Eof(B) do
  begin
    Read(B, P);
    if P.Name = Name then
    begin
      Find := FilePos(B) - 1;
      Exit;
    end;
  end;
end;

procedure Change(var B: TBook);
var
  P: TPerson;
  I: Integer;
begin
  ReadLn(Line);
  I := Find(B, Line);
  if I < 0 then
  begin
    WriteLn(Line, ' not found');
    Exit;
  end;
  Seek(B, I);
  Read(B, P);
  ReadLn(P.Phone);
  Seek(B, I);
  Write(B, P);
  WriteLn('changed #', I + 1);
end;

procedure Delete(var B: TBook);
var
  T: TBook;
  P: TPerson;
  Kept: Integer;
begin
  ReadLn(Line);
  if Find(B, Line) < 0 then
  begin
    WriteLn(Line, ' not found');
    Exit;
  end;
  Assign(T, TempName);
  Rewrite(T);
  Reset(B);
  Kept := 0;
  while not Eof(B) do
  begin
    Read(B, P);
    if P.Name <> Line then
    begin
      Write(T, P);
      Inc(Kept);
    end;
  end;
  Close(B);
  Close(T);
  Erase(B);
  Rename(T, BookName);
  Assign(B, BookName);
  Reset(B);
  WriteLn('deleted ', Line, ', ', Kept, ' kept');
end;

begin
  OpenBook(Book);
  repeat
    ReadLn(Line);
    if Line = '' then
      Cmd := 'q'
    else
      Cmd := Line[1];
    case Cmd of
      'a': Add(Book);
      'l': List(Book);
      'c': Change(Book);
      'd': Delete(Book);
      'f':
        begin
          ReadLn(Line);
          WriteLn(Line, ' at ', Find(Book, Line));
        end;
      'r':
        begin
          Close(Book);
          OpenBook(Book);
          WriteLn('reopened with ', FileSize(Book));
        end;
    end;
  until Cmd = 'q';
  Close(Book);
  Erase(Book);
  WriteLn('bye');
end.
