program PhoneBook;
{ A phone book: entries read from standard input as name|phone|city,
  phone numbers normalised, entries grouped by city, searched by parts
  of names. A line "!end" stops the input; a broken book ends the run
  with exit code 2. }

const
  MaxEntries = 40;

type
  TEntry = record
    First, Last: string[12];
    Phone: string[16];
    City: string[10];
  end;

var
  Book: array[1..MaxEntries] of TEntry;
  N, Bad: Integer;

function Field(var S: string): string;
var
  p: Integer;
begin
  p := Pos('|', S);
  if p = 0 then
    p := Length(S) + 1;
  Field := Copy(S, 1, p - 1);
  Delete(S, 1, p);
end;

function Digits(const S: string): string;
var
  i: Integer;
  R: string;
begin
  R := '';
  for i := 1 to Length(S) do
    case S[i] of
      '0'..'9': R := R + S[i];
      '+': if R = '' then R := '00';
      ' ', '-', '(', ')', '/', '.': ;
    else
      begin
        Digits := '';
        Exit;
      end;
    end;
  Digits := R;
end;

function FormatPhone(const D: string): string;
begin
  if Length(D) = 10 then
    FormatPhone := Concat('(', Copy(D, 1, 3), ') ', Copy(D, 4, 3), '-', Copy(D, 7, 4))
  else if (Length(D) > 10) and (Copy(D, 1, 2) = '00') then
    FormatPhone := Concat('+', Copy(D, 3, 2), ' ', Copy(D, 5, 255))
  else
    FormatPhone := D;
end;

function Key(const E: TEntry): string;
begin
  Key := Concat(UpCase(E.City), '/', UpCase(E.Last), '/', UpCase(E.First));
end;

procedure AddLine(Line: string; LineNo: Integer);
var
  Name, Phone, City, D: string;
  Sp: Integer;
  E: TEntry;
begin
  Name := Field(Line);
  Phone := Field(Line);
  City := Field(Line);
  if (Name = '') or (City = '') then
  begin
    WriteLn('line ', LineNo, ': missing fields');
    Inc(Bad);
    Exit;
  end;
  D := Digits(Phone);
  if Length(D) < 7 then
  begin
    WriteLn('line ', LineNo, ': bad phone "', Phone, '"');
    Inc(Bad);
    Exit;
  end;
  Sp := Pos(' ', Name);
  if Sp = 0 then
  begin
    E.First := '';
    E.Last := Name;
  end
  else
  begin
    E.First := Copy(Name, 1, Sp - 1);
    E.Last := Copy(Name, Sp + 1, 255);
  end;
  E.Phone := FormatPhone(D);
  E.City := City;
  if N < MaxEntries then
  begin
    Inc(N);
    Book[N] := E;
  end;
end;

procedure SortBook;
var
  i, j: Integer;
  T: TEntry;
begin
  for i := 1 to N - 1 do
    for j := N downto i + 1 do
      if Key(Book[j]) < Key(Book[j - 1]) then
      begin
        T := Book[j];
        Book[j] := Book[j - 1];
        Book[j - 1] := T;
      end;
end;

procedure Listing;
var
  i: Integer;
  City: string;
  Display: string[30];
begin
  City := '';
  for i := 1 to N do
  begin
    if Book[i].City <> City then
    begin
      City := Book[i].City;
      WriteLn('[', City, ']');
    end;
    if Book[i].First <> '' then
      Display := Concat(Book[i].Last, ', ', Book[i].First)
    else
      Display := Book[i].Last;
    WriteLn('  ', Display, '':24 - Length(Display), Book[i].Phone);
  end;
end;

procedure Search(const Part: string);
var
  i, Hits: Integer;
  U: string;
begin
  U := UpCase(Part);
  Write('search "', Part, '":');
  Hits := 0;
  for i := 1 to N do
    if Pos(U, UpCase(Concat(Book[i].First, ' ', Book[i].Last))) > 0 then
    begin
      Write(' ', Book[i].First, ' ', Book[i].Last, ' (', Book[i].City, ')');
      Inc(Hits);
    end;
  if Hits = 0 then
    Write(' none');
  WriteLn;
end;

var
  Line: string;
  LineNo: Integer;
begin
  N := 0;
  Bad := 0;
  LineNo := 0;
  repeat
    ReadLn(Line);
    Inc(LineNo);
    if Line = '!end' then
      Break;
    if Line <> '' then
      AddLine(Line, LineNo);
  until Eof;
  SortBook;
  Listing;
  while not Eof do
  begin
    ReadLn(Line);
    if Line <> '' then
      Search(Line);
  end;
  WriteLn(N, ' entries, ', Bad, ' rejected');
  if Bad > 2 then
    Halt(2);
  WriteLn('book is fine');
end.
