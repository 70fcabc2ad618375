program Grades;
{ Reads a class list from standard input: a count, then for each student
  a name on its own line followed by a line of marks read with Read.
  Prints averages, letter grades, a histogram and the class ranking. }

const
  MaxStudents = 20;
  MaxMarks = 6;

type
  TStudent = record
    Name: string[20];
    NMarks: Integer;
    Marks: array[1..MaxMarks] of Integer;
    Avg: Real;
  end;

var
  S: array[1..MaxStudents] of TStudent;
  N, i, j: Integer;
  Hist: array[0..9] of Integer;
  ClassSum: Real;
  Best, Worst: Integer;
  Rank: array[1..MaxStudents] of Integer;
  t: Integer;

function Letter(avg: Real): Char;
begin
  case Round(avg) of
    90..100: Letter := 'A';
    80..89: Letter := 'B';
    70..79: Letter := 'C';
    60..69: Letter := 'D';
  else
    Letter := 'F';
  end;
end;

function Median(const st: TStudent): Real;
var
  a: array[1..MaxMarks] of Integer;
  i, j, t, n: Integer;
begin
  n := st.NMarks;
  for i := 1 to n do a[i] := st.Marks[i];
  for i := 1 to n - 1 do
    for j := i + 1 to n do
      if a[j] < a[i] then
      begin
        t := a[i]; a[i] := a[j]; a[j] := t;
      end;
  if Odd(n) then Median := a[n div 2 + 1]
  else Median := (a[n div 2] + a[n div 2 + 1]) / 2;
end;

begin
  Readln(N);
  if N > MaxStudents then N := MaxStudents;
  for i := 1 to N do
    with S[i] do
    begin
      Readln(Name);
      NMarks := 0;
      while not Eoln and (NMarks < MaxMarks) do
      begin
        Inc(NMarks);
        Read(Marks[NMarks]);
      end;
      Readln;
      Avg := 0;
      for j := 1 to NMarks do Avg := Avg + Marks[j];
      if NMarks > 0 then Avg := Avg / NMarks;
    end;
  for i := 0 to 9 do Hist[i] := 0;
  ClassSum := 0;
  Best := 1;
  Worst := 1;
  Writeln('Name                  Marks                     Avg   Med  Gr');
  for i := 1 to N do
    with S[i] do
    begin
      Write(Name, '':22 - Length(Name));
      for j := 1 to MaxMarks do
        if j <= NMarks then Write(Marks[j]:4) else Write('':4);
      Writeln(Avg:8:2, Median(S[i]):6:1, Letter(Avg):3);
      ClassSum := ClassSum + Avg;
      if Avg > S[Best].Avg then Best := i;
      if Avg < S[Worst].Avg then Worst := i;
      for j := 1 to NMarks do
        if Marks[j] = 100 then Inc(Hist[9])
        else Inc(Hist[Marks[j] div 10]);
    end;
  Writeln;
  Writeln('class average ', ClassSum / N:0:2, ', best ', S[Best].Name,
    ', worst ', S[Worst].Name);
  for i := 9 downto 0 do
  begin
    if i = 9 then Write('90-100 ') else Write(i * 10:2, '-', i * 10 + 9:2, '  ');
    for j := 1 to Hist[i] do Write('#');
    Writeln(' ', Hist[i]);
  end;
  for i := 1 to N do Rank[i] := i;
  for i := 1 to N - 1 do
    for j := N downto i + 1 do
      if S[Rank[j]].Avg > S[Rank[j - 1]].Avg then
      begin
        t := Rank[j]; Rank[j] := Rank[j - 1]; Rank[j - 1] := t;
      end;
  Write('ranking:');
  for i := 1 to N do Write(' ', i, '.', S[Rank[i]].Name);
  Writeln;
end.
