program Inventory;
{ A small stock-keeping program: items with categories and flags held in
  sets, commands read from standard input, and a formatted stock report. }

type
  TCategory = (catTools, catGarden, catKitchen, catToys);
  TFlag = (flFragile, flHeavy, flOnSale, flDiscontinued);
  TFlags = set of TFlag;
  TCode = string[6];
  TItem = record
    Code: TCode;
    Name: string[20];
    Category: TCategory;
    Flags: TFlags;
    Qty: Integer;
    Price: Real;
  end;

const
  MaxItems = 30;
  CatNames: array[TCategory] of string[7] = ('tools', 'garden', 'kitchen', 'toys');
  FlagLetters: array[TFlag] of Char = ('F', 'H', 'S', 'D');
  CodeChars = ['A'..'Z', '0'..'9', '-'];
  Blanks = [' ', #9];
  Orderable: TFlags = [flFragile, flHeavy, flOnSale];

var
  Items: array[1..MaxItems] of TItem;
  Count: Integer;
  Line: string;
  LineNo: Integer;

function NextWord(var S: string): string;
var
  i, j: Integer;
begin
  i := 1;
  while (i <= Length(S)) and (S[i] in Blanks) do
    Inc(i);
  j := i;
  while (j <= Length(S)) and not (S[j] in Blanks) do
    Inc(j);
  NextWord := Copy(S, i, j - i);
  Delete(S, 1, j - 1);
end;

function ValidCode(const C: string): Boolean;
var
  i: Integer;
begin
  ValidCode := False;
  if (Length(C) < 3) or (Length(C) > 6) then
    Exit;
  for i := 1 to Length(C) do
    if not (UpCase(C[i]) in CodeChars) then
      Exit;
  ValidCode := True;
end;

function Find(const C: string): Integer;
var
  i: Integer;
begin
  for i := 1 to Count do
    if Items[i].Code = C then
    begin
      Find := i;
      Exit;
    end;
  Find := 0;
end;

function FlagText(F: TFlags): string;
var
  Fl: TFlag;
  S: string;
begin
  S := '';
  for Fl := flFragile to flDiscontinued do
    if Fl in F then
      S := S + FlagLetters[Fl]
    else
      S := S + '.';
  FlagText := S;
end;

function ParseFlags(const S: string): TFlags;
var
  R: TFlags;
  i: Integer;
  Fl: TFlag;
begin
  R := [];
  for i := 1 to Length(S) do
    for Fl := flFragile to flDiscontinued do
      if UpCase(S[i]) = FlagLetters[Fl] then
        R := R + [Fl];
  ParseFlags := R;
end;

function Money(V: Real): string;
var
  S: string;
begin
  Str(V:9:2, S);
  Money := S;
end;

procedure Fail(const Msg: string);
begin
  WriteLn('line ', LineNo:2, ': ', Msg);
end;

procedure CmdAdd(var Args: string);
var
  It: TItem;
  W: string;
  Code: Integer;
  Cat: TCategory;
  Found: Boolean;
begin
  W := NextWord(Args);
  if not ValidCode(W) then begin Fail('bad code ' + W); Exit; end;
  if Find(UpCase(W)) > 0 then begin Fail('duplicate code ' + UpCase(W)); Exit; end;
  It.Code := UpCase(W);
  It.Name := NextWord(Args);
  W := NextWord(Args);
  Found := False;
  for Cat := catTools to catToys do
    if CatNames[Cat] = W then
    begin
      It.Category := Cat;
      Found := True;
    end;
  if not Found then begin Fail('bad category ' + W); Exit; end;
  Val(NextWord(Args), It.Qty, Code);
  if Code <> 0 then begin Fail('bad quantity'); Exit; end;
  Val(NextWord(Args), It.Price, Code);
  if Code <> 0 then begin Fail('bad price'); Exit; end;
  It.Flags := ParseFlags(NextWord(Args));
  if Count = MaxItems then begin Fail('store full'); Exit; end;
  Inc(Count);
  Items[Count] := It;
end;

procedure CmdMove(var Args: string; Sign: Integer);
var
  k, n, Code: Integer;
  C: string;
begin
  C := UpCase(NextWord(Args));
  k := Find(C);
  if k = 0 then begin Fail('no item ' + C); Exit; end;
  Val(NextWord(Args), n, Code);
  if (Code <> 0) or (n <= 0) then begin Fail('bad amount'); Exit; end;
  with Items[k] do
  begin
    if (Sign < 0) and (n > Qty) then
    begin
      Fail('only ' + Chr(Ord('0') + Qty mod 10) + ' left of ' + Code);
      Exit;
    end;
    if (Sign > 0) and (flDiscontinued in Flags) then
    begin
      Fail(Code + ' is discontinued');
      Exit;
    end;
    Inc(Qty, Sign * n);
  end;
end;

procedure CmdFlag(var Args: string; Setting: Boolean);
var
  k: Integer;
  F: TFlags;
begin
  k := Find(UpCase(NextWord(Args)));
  if k = 0 then begin Fail('no such item'); Exit; end;
  F := ParseFlags(NextWord(Args));
  if Setting then
    Items[k].Flags := Items[k].Flags + F
  else
    Items[k].Flags := Items[k].Flags - F;
end;

procedure Report;
var
  i: Integer;
  Cat: TCategory;
  Value, CatValue: Real;
  Low: set of 1..MaxItems;
  S: string;
begin
  WriteLn;
  WriteLn('Code   Name                 Category  Qty      Price  Flags');
  WriteLn('------ -------------------- -------- ---- ---------  -----');
  Value := 0;
  Low := [];
  for Cat := catTools to catToys do
  begin
    CatValue := 0;
    for i := 1 to Count do
      with Items[i] do
        if Category = Cat then
        begin
          S := Name;
          while Length(S) < 20 do S := S + ' ';
          WriteLn(Code:6, ' ', S, ' ', CatNames[Category]:8, Qty:5, Money(Price):11, '  ', FlagText(Flags));
          CatValue := CatValue + Qty * Price;
          if (Qty < 5) and not (flDiscontinued in Flags) then
            Low := Low + [i];
        end;
    if CatValue > 0 then
      WriteLn('':37, 'subtotal', Money(CatValue):11);
    Value := Value + CatValue;
  end;
  WriteLn('Total stock value:', Money(Value));
  Write('Reorder:');
  for i := 1 to Count do
    if i in Low then
      Write(' ', Items[i].Code);
  WriteLn;
  Write('Orderable with flags only from', ' [', FlagText(Orderable), ']:');
  for i := 1 to Count do
    if Items[i].Flags <= Orderable then
      Write(' ', Items[i].Code);
  WriteLn;
end;

var
  Cmd: string;
begin
  Count := 0;
  LineNo := 0;
  while not Eof do
  begin
    ReadLn(Line);
    Inc(LineNo);
    Cmd := NextWord(Line);
    if (Cmd = '') or (Cmd[1] = ';') then
      Continue;
    if Cmd = 'add' then CmdAdd(Line)
    else if Cmd = 'in' then CmdMove(Line, 1)
    else if Cmd = 'out' then CmdMove(Line, -1)
    else if Cmd = 'flag' then CmdFlag(Line, True)
    else if Cmd = 'unflag' then CmdFlag(Line, False)
    else if Cmd = 'report' then Report
    else Fail('unknown command ' + Cmd);
  end;
end.
