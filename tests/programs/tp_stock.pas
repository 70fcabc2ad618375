program Stock;
{ A small stock keeping program: records with nested records and arrays,
  transactions read from standard input, reorder report, sorting by a
  chosen key, and WITH statements over nested fields. }

const
  MaxParts = 20;

type
  TDate = record
    D, M: Byte;
    Y: Word;
  end;
  TSupplier = record
    Name: string[16];
    Days: Byte;
  end;
  TPart = record
    Code: string[6];
    Name: string[20];
    OnHand, Reorder: Integer;
    Cost: Real;
    Supplier: TSupplier;
    LastMove: TDate;
    Moves: array[1..3] of Integer;   { the last three movements }
  end;
  TKey = (ByCode, ByName, ByValue);

var
  Parts: array[1..MaxParts] of TPart;
  NParts: Integer;

procedure AddPart(const c, n: string; q, r: Integer; aCost: Real; const sup: string; aDays: Byte);
begin
  Inc(NParts);
  with Parts[NParts] do
  begin
    Code := c;
    Name := n;
    OnHand := q;
    Reorder := r;
    Cost := aCost;
    with Supplier do
    begin
      Name := sup;
      Days := aDays;
    end;
    LastMove.D := 1; LastMove.M := 1; LastMove.Y := 2024;
    Moves[1] := 0; Moves[2] := 0; Moves[3] := 0;
  end;
end;

function FindPart(const c: string): Integer;
var
  i: Integer;
begin
  for i := 1 to NParts do
    if Parts[i].Code = c then
    begin
      FindPart := i;
      Exit;
    end;
  FindPart := 0;
end;

function DateStr(const d: TDate): string;
var
  s1, s2, s3: string[4];
begin
  Str(d.D:2, s1);
  Str(d.M:2, s2);
  if s1[1] = ' ' then s1[1] := '0';
  if s2[1] = ' ' then s2[1] := '0';
  Str(d.Y, s3);
  DateStr := s1 + '.' + s2 + '.' + s3;
end;

procedure Transaction(const line: string);
var
  code: string[6];
  qty, err, k, p1, p2: Integer;
  d: TDate;
  part: string;
begin
  { format: CODE QTY DD.MM.YYYY }
  p1 := Pos(' ', line);
  code := Copy(line, 1, p1 - 1);
  part := Copy(line, p1 + 1, 255);
  p2 := Pos(' ', part);
  Val(Copy(part, 1, p2 - 1), qty, err);
  if err <> 0 then
  begin
    Writeln('bad quantity in "', line, '"');
    Exit;
  end;
  part := Copy(part, p2 + 1, 255);
  Val(Copy(part, 1, 2), d.D, err);
  Val(Copy(part, 4, 2), d.M, err);
  Val(Copy(part, 7, 4), d.Y, err);
  k := FindPart(code);
  if k = 0 then
  begin
    Writeln('unknown part ', code);
    Exit;
  end;
  with Parts[k] do
  begin
    if OnHand + qty < 0 then
    begin
      Writeln(Code, ': only ', OnHand, ' on hand, ', -qty, ' wanted');
      Exit;
    end;
    OnHand := OnHand + qty;
    LastMove := d;
    Moves[1] := Moves[2];
    Moves[2] := Moves[3];
    Moves[3] := qty;
  end;
end;

function Less(const a, b: TPart; key: TKey): Boolean;
begin
  case key of
    ByCode: Less := a.Code < b.Code;
    ByName: Less := a.Name < b.Name;
    ByValue: Less := a.OnHand * a.Cost > b.OnHand * b.Cost;
  end;
end;

procedure Sort(key: TKey);
var
  i, j: Integer;
  t: TPart;
begin
  for i := 1 to NParts - 1 do
    for j := NParts downto i + 1 do
      if Less(Parts[j], Parts[j - 1], key) then
      begin
        t := Parts[j];
        Parts[j] := Parts[j - 1];
        Parts[j - 1] := t;
      end;
end;

procedure List(const title: string);
var
  i, j: Integer;
  total: Real;
begin
  Writeln('--- ', title, ' ---');
  total := 0;
  for i := 1 to NParts do
    with Parts[i], Supplier do
    begin
      Write(Code:-6, ' ':7 - Length(Code), Parts[i].Name, '':21 - Length(Parts[i].Name), OnHand:5,
        Cost:8:2, OnHand * Cost:10:2, '  ', DateStr(LastMove), '  ');
      for j := 1 to 3 do Write(Moves[j]:4);
      Writeln('  ', Name);
      total := total + OnHand * Cost;
    end;
  Writeln('stock value: ', total:0:2);
end;

var
  line: string;
  i: Integer;

begin
  NParts := 0;
  AddPart('B100', 'bolt M6', 400, 100, 0.08, 'Fastenal', 3);

  AddPart('N100', 'nut M6', 350, 100, 0.05, 'Fastenal', 3);
  AddPart('W20', 'washer 6mm', 90, 200, 0.02, 'Wuerth', 5);
  AddPart('G7', 'gear 7 teeth', 12, 5, 4.75, 'GearCo', 14);
  AddPart('M1', 'motor 12V', 3, 2, 38.5, 'Motors Ltd', 21);
  AddPart('S5', 'spring 5cm', 60, 20, 0.35, 'Wuerth', 5);
  while not Eof do
  begin
    Readln(line);
    if line <> '' then Transaction(line);
  end;
  Sort(ByCode);
  List('by code');
  Sort(ByValue);
  List('by value');
  Writeln('--- reorder ---');
  Sort(ByName);
  for i := 1 to NParts do
    with Parts[i] do
      if OnHand < Reorder then
        Writeln(Name, ': ', OnHand, ' < ', Reorder, ', order ', 2 * Reorder - OnHand,
          ' from ', Supplier.Name, ' (', Supplier.Days, ' days)');
end.
