program SortLines;
{ A sort filter: reads lines from standard input into strings on the
  heap, sorts pointers to them (case-insensitive, then by length, then
  numerically for lines that start with a number), drops duplicates and
  prints the results with line numbers and a column of lengths. }

const
  MaxLines = 100;

type
  PStr = ^string;
  TCompare = function(a, b: PStr): Integer;

var
  Lines: array[1..MaxLines] of PStr;
  N: Integer;

function UpStr(const s: string): string;
var
  i: Integer;
  r: string;
begin
  r := s;
  for i := 1 to Length(r) do r[i] := UpCase(r[i]);
  UpStr := r;
end;

function CmpNoCase(a, b: PStr): Integer;
var
  x, y: string;
begin
  x := UpStr(a^);
  y := UpStr(b^);
  if x < y then CmpNoCase := -1
  else if x > y then CmpNoCase := 1
  else CmpNoCase := 0;
end;

function CmpLength(a, b: PStr): Integer;
begin
  if Length(a^) <> Length(b^) then
    CmpLength := Length(a^) - Length(b^)
  else
    CmpLength := CmpNoCase(a, b);
end;

function LeadingNumber(const s: string; var v: LongInt): Boolean;
var
  i: Integer;
begin
  v := 0;
  i := 1;
  while (i <= Length(s)) and (s[i] in ['0'..'9']) do
  begin
    v := v * 10 + Ord(s[i]) - Ord('0');
    Inc(i);
  end;
  LeadingNumber := i > 1;
end;

function CmpNumeric(a, b: PStr): Integer;
var
  va, vb: LongInt;
  na, nb: Boolean;
begin
  na := LeadingNumber(a^, va);
  nb := LeadingNumber(b^, vb);
  if na and nb and (va <> vb) then
  begin
    if va < vb then CmpNumeric := -1 else CmpNumeric := 1;
  end
  else if na <> nb then
  begin
    if na then CmpNumeric := -1 else CmpNumeric := 1;
  end
  else
    CmpNumeric := CmpNoCase(a, b);
end;

procedure Sort(cmp: TCompare);
var
  i, j: Integer;
  t: PStr;
begin
  for i := 2 to N do
  begin
    t := Lines[i];
    j := i - 1;
    while (j >= 1) and (cmp(Lines[j], t) > 0) do
    begin
      Lines[j + 1] := Lines[j];
      Dec(j);
    end;
    Lines[j + 1] := t;
  end;
end;

procedure Show(const title: string);
var
  i: Integer;
begin
  Writeln('== ', title, ' ==');
  for i := 1 to N do
    Writeln(i:3, Length(Lines[i]^):4, '  ', Lines[i]^);
end;

procedure Unique;
var
  i, k: Integer;
begin
  k := 1;
  for i := 2 to N do
    if CmpNoCase(Lines[i], Lines[k]) = 0 then
      Dispose(Lines[i])
    else
    begin
      Inc(k);
      Lines[k] := Lines[i];
    end;
  if N > 0 then N := k;
end;

var
  s: string;
  i: Integer;

begin
  N := 0;
  while not Eof and (N < MaxLines) do
  begin
    Readln(s);
    if s = '' then Continue;
    Inc(N);
    New(Lines[N]);
    Lines[N]^ := s;
  end;
  Sort(CmpNoCase);
  Show('alphabetical');
  Unique;
  Show('unique');
  Sort(CmpLength);
  Show('by length');
  Sort(CmpNumeric);
  Show('numeric first');
  for i := 1 to N do Dispose(Lines[i]);
end.
