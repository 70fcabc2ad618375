program CsvReport;
{ Reads semicolon-separated employee records from standard input,
  validates them, sorts them by several keys and prints reports with
  totals per department. }

const
  MaxRec = 50;
  Sep = ';';

type
  TDept = (dSales, dDev, dOps, dHR);
  TName = string[15];
  TEmployee = record
    Id: Integer;
    Name: TName;
    Dept: TDept;
    Salary: Real;
    Years: Byte;
    Active: Boolean;
  end;
  TSortKey = (skName, skSalary, skDept);

const
  DeptCodes: array[TDept] of string[5] = ('SALES', 'DEV', 'OPS', 'HR');

var
  Emp: array[1..MaxRec] of TEmployee;
  NEmp: Integer;
  Stats: array[TDept, 1..3] of Real;   { count, sum, max }
  Errors: Integer;

function NextField(var S: string): string;
var
  p: Integer;
begin
  p := Pos(Sep, S);
  if p = 0 then
  begin
    NextField := S;
    S := '';
  end
  else
  begin
    NextField := Copy(S, 1, p - 1);
    Delete(S, 1, p);
  end;
end;

function Trim(const S: string): string;
var
  a, b: Integer;
begin
  a := 1;
  b := Length(S);
  while (a <= b) and (S[a] = ' ') do Inc(a);
  while (b >= a) and (S[b] = ' ') do Dec(b);
  Trim := Copy(S, a, b - a + 1);
end;

function ParseDept(const S: string; var D: TDept): Boolean;
var
  X: TDept;
begin
  ParseDept := False;
  for X := dSales to dHR do
    if UpCase(S) = DeptCodes[X] then
    begin
      D := X;
      ParseDept := True;
      Exit;
    end;
end;

procedure Problem(LineNo: Integer; const Msg, Field: string);
begin
  WriteLn('line ', LineNo, ': ', Msg, ' "', Field, '"');
  Inc(Errors);
end;

procedure ParseLine(Line: string; LineNo: Integer);
var
  E: TEmployee;
  F: string;
  Code, Y: Integer;
begin
  F := Trim(NextField(Line));
  Val(F, E.Id, Code);
  if Code <> 0 then
  begin
    Problem(LineNo, 'bad id', F);
    Exit;
  end;
  E.Name := Trim(NextField(Line));
  F := Trim(NextField(Line));
  if not ParseDept(F, E.Dept) then
  begin
    Problem(LineNo, 'unknown department', F);
    Exit;
  end;
  F := Trim(NextField(Line));
  Val(F, E.Salary, Code);
  if Code <> 0 then
  begin
    Problem(LineNo, 'bad salary at position ' + Chr(Ord('0') + Code), F);
    Exit;
  end;
  F := Trim(NextField(Line));
  Val(F, Y, Code);
  if (Code <> 0) or (Y < 0) or (Y > 60) then
  begin
    Problem(LineNo, 'bad years', F);
    Exit;
  end;
  E.Years := Y;
  F := Trim(NextField(Line));
  E.Active := (F = 'y') or (F = 'Y');
  if NEmp < MaxRec then
  begin
    Inc(NEmp);
    Emp[NEmp] := E;
  end;
end;

function Less(const A, B: TEmployee; Key: TSortKey): Boolean;
begin
  case Key of
    skName: Less := A.Name < B.Name;
    skSalary:
      if A.Salary <> B.Salary then
        Less := A.Salary > B.Salary
      else
        Less := A.Id < B.Id;
    skDept:
      if A.Dept <> B.Dept then
        Less := Ord(A.Dept) < Ord(B.Dept)
      else
        Less := A.Name < B.Name;
  end;
end;

procedure Sort(Key: TSortKey);
var
  i, j, m: Integer;
  T: TEmployee;
begin
  for i := 1 to NEmp - 1 do
  begin
    m := i;
    for j := i + 1 to NEmp do
      if Less(Emp[j], Emp[m], Key) then
        m := j;
    if m <> i then
    begin
      T := Emp[i];
      Emp[i] := Emp[m];
      Emp[m] := T;
    end;
  end;
end;

procedure PrintTable(const Title: string);
var
  i: Integer;
begin
  WriteLn('== ', Title, ' ==');
  WriteLn('Id':4, ' ', 'Name':15, ' ', 'Dept':5, 'Salary':11, 'Yrs':4, ' Act');
  for i := 1 to NEmp do
    with Emp[i] do
      WriteLn(Id:4, ' ', Name:15, ' ', DeptCodes[Dept]:5, Salary:11:2, Years:4, ' ', Active);
  WriteLn;
end;

procedure Summary;
var
  D: TDept;
  i, k: Integer;
  Total: Real;
begin
  for D := dSales to dHR do
    for k := 1 to 3 do
      Stats[D, k] := 0;
  Total := 0;
  for i := 1 to NEmp do
    with Emp[i] do
    begin
      Stats[Dept, 1] := Stats[Dept, 1] + 1;
      Stats[Dept][2] := Stats[Dept][2] + Salary;
      if Salary > Stats[Dept, 3] then
        Stats[Dept, 3] := Salary;
      Total := Total + Salary;
    end;
  WriteLn('Dept  Count    Average        Max');
  for D := dSales to dHR do
    if Stats[D, 1] > 0 then
      WriteLn(DeptCodes[D]:5, Trunc(Stats[D, 1]):6, Stats[D, 2] / Stats[D, 1]:11:2, Stats[D, 3]:11:2)
    else
      WriteLn(DeptCodes[D]:5, 0:6, '-':11, '-':11);
  WriteLn('Total payroll: ', Total:0:2, ' for ', NEmp, ' employees, ', Errors, ' bad lines');
end;

var
  Line: string;
  LineNo, i, Senior: Integer;
begin
  NEmp := 0;
  Errors := 0;
  LineNo := 0;
  while not Eof do
  begin
    ReadLn(Line);
    Inc(LineNo);
    Line := Trim(Line);
    if (Length(Line) = 0) or (Line[1] = '#') then
      Continue;
    ParseLine(Line, LineNo);
  end;
  WriteLn;
  Sort(skName);
  PrintTable('by name');
  Sort(skSalary);
  PrintTable('by salary');
  Sort(skDept);
  PrintTable('by department');
  Summary;
  Senior := 0;
  for i := 1 to NEmp do
    if Emp[i].Active and (Emp[i].Years >= 10) then
      Inc(Senior);
  WriteLn('Active seniors: ', Senior);
end.
