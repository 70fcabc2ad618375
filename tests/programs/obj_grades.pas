program ObjGrades;
{ A grade book kept in text files: a file of student lines (name and
  marks) is written, read back number by number with read and Eoln,
  averaged with real arithmetic, a report file is written and appended
  to, and the report is read again character by character. An undo
  stack of edits, kept as a linked list of records, is applied and
  undone. }
const
  MaxStudents = 12;
  MaxMarks = 6;
type
  TStudent = record
    name: String[16];
    marks: array[1..MaxMarks] of Integer;
    count: Integer;
    mean: Real;
  end;

  PEdit = ^TEdit;
  TEdit = record
    student, mark, oldValue, newValue: Integer;
    below: PEdit;
  end;

var
  book: array[1..MaxStudents] of TStudent;
  students: Integer;
  f, rep: Text;
  undo: PEdit;
  depth: Integer;

procedure WriteData;
begin
  Assign(f, 'obj_grades.dat');
  Rewrite(f);
  writeln(f, 'Avery 71 84 90 66');
  writeln(f, 'Blake 55 61');
  writeln(f, 'Casey 98 92 95 99 100');
  writeln(f, 'Devon');
  writeln(f, 'Emery   40   73 88 ');
  write(f, 'Finley 81 79 80');
  Close(f);
end;

procedure ReadData;
var
  c: Char;
  s: TStudent;
  m: Integer;
begin
  Assign(f, 'obj_grades.dat');
  Reset(f);
  students := 0;
  while not Eof(f) do
  begin
    s.name := '';
    s.count := 0;
    read(f, c);
    while (c <> ' ') and not Eoln(f) do
    begin
      s.name := s.name + c;
      read(f, c);
    end;
    if c <> ' ' then s.name := s.name + c;
    while not Eoln(f) do
    begin
      read(f, m);
      if s.count < MaxMarks then
      begin
        Inc(s.count);
        s.marks[s.count] := m;
      end;
      { the blank after a number; a line may end in blanks }
      if not Eoln(f) then
      begin
        read(f, c);
        if c <> ' ' then writeln('unexpected ', c);
      end;
    end;
    readln(f);
    Inc(students);
    book[students] := s;
  end;
  Close(f);
end;

procedure Average(var s: TStudent);
var
  i, sum: Integer;
begin
  sum := 0;
  for i := 1 to s.count do sum := sum + s.marks[i];
  if s.count > 0 then s.mean := sum / s.count else s.mean := 0;
end;

function Letter(mean: Real): Char;
begin
  if mean >= 90 then Letter := 'A'
  else if mean >= 80 then Letter := 'B'
  else if mean >= 70 then Letter := 'C'
  else if mean >= 60 then Letter := 'D'
  else if mean > 0 then Letter := 'F'
  else Letter := '-';
end;

procedure WriteReport(const title: String);
var
  i, j: Integer;
  best: Real;
  bestName: String[16];
begin
  writeln(rep, '== ', title, ' ==');
  best := -1;
  bestName := '';
  for i := 1 to students do
    with book[i] do
    begin
      Average(book[i]);
      write(rep, name:8, ':');
      for j := 1 to count do write(rep, marks[j]:4);
      for j := count + 1 to MaxMarks do write(rep, '':4);
      writeln(rep, mean:8:2, ' ', Letter(mean));
      if mean > best then
      begin
        best := mean;
        bestName := name;
      end;
    end;
  writeln(rep, 'best: ', bestName, ' with ', best:0:3);
end;

procedure Edit(st, mk, value: Integer);
var
  e: PEdit;
begin
  New(e);
  e^.student := st;
  e^.mark := mk;
  e^.oldValue := book[st].marks[mk];
  e^.newValue := value;
  e^.below := undo;
  undo := e;
  Inc(depth);
  book[st].marks[mk] := value;
end;

function UndoLast: Boolean;
var
  e: PEdit;
begin
  if undo = nil then
    UndoLast := False
  else
  begin
    e := undo;
    book[e^.student].marks[e^.mark] := e^.oldValue;
    undo := e^.below;
    Dispose(e);
    Dec(depth);
    UndoLast := True;
  end;
end;

procedure ShowReport;
var
  c: Char;
  lines, chars: Integer;
begin
  Reset(rep);
  lines := 0;
  chars := 0;
  while not Eof(rep) do
  begin
    if Eoln(rep) then
    begin
      readln(rep);
      writeln;
      Inc(lines);
    end
    else
    begin
      read(rep, c);
      write(c);
      Inc(chars);
    end;
  end;
  Close(rep);
  writeln('(', lines, ' lines, ', chars, ' characters)');
end;

begin
  WriteData;
  ReadData;
  writeln(students, ' students read');
  Assign(rep, 'obj_grades.rep');
  Rewrite(rep);
  WriteReport('as read');
  Close(rep);

  undo := nil;
  depth := 0;
  Edit(2, 1, 75);
  Edit(2, 2, 81);
  Edit(5, 1, 90);
  Edit(1, 4, 100);
  writeln('edits on the stack: ', depth);
  Append(rep);
  WriteReport('after edits');
  Close(rep);
  while UndoLast do ;
  writeln('after undo: ', depth, ' ', book[2].marks[1], ' ', book[5].marks[1], ' ', book[1].marks[4]);
  Append(rep);
  WriteReport('undone');
  Close(rep);
  ShowReport;
  Erase(rep);
  Erase(f);
end.
