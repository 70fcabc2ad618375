program CsvParse;
{ Reads comma separated records from standard input (quoted fields may
  hold commas and doubled quotes), checks the numeric columns with Val and
  prints a report with column totals. }

const
  MaxFields = 8;
  MaxRows = 50;

type
  TField = string[40];
  TRow = record
    N: Byte;
    F: array[1..MaxFields] of TField;
  end;

var
  Header: TRow;
  Rows: array[1..MaxRows] of TRow;
  NRows, Bad: Integer;
  Line: string;
  Totals: array[1..MaxFields] of Real;
  Numeric: array[1..MaxFields] of Boolean;

procedure SplitCsv(const s: string; var r: TRow);
var
  i: Integer;
  quoted: Boolean;
  cur: TField;
begin
  r.N := 0;
  cur := '';
  quoted := False;
  i := 1;
  while i <= Length(s) do
  begin
    if quoted then
    begin
      if s[i] = '"' then
      begin
        if (i < Length(s)) and (s[i + 1] = '"') then
        begin
          cur := cur + '"';
          Inc(i);
        end
        else
          quoted := False;
      end
      else
        cur := cur + s[i];
    end
    else
      case s[i] of
        '"': quoted := True;
        ',':
          begin
            if r.N < MaxFields then
            begin
              Inc(r.N);
              r.F[r.N] := cur;
            end;
            cur := '';
          end;
      else
        cur := cur + s[i];
      end;
    Inc(i);
  end;
  if r.N < MaxFields then
  begin
    Inc(r.N);
    r.F[r.N] := cur;
  end;
end;

function Trim(s: TField): TField;
begin
  while (Length(s) > 0) and (s[1] = ' ') do Delete(s, 1, 1);
  while (Length(s) > 0) and (s[Length(s)] = ' ') do Delete(s, Length(s), 1);
  Trim := s;
end;

function Shorten(const s: TField; w: Integer): TField;
begin
  if Length(s) <= w then
    Shorten := s
  else
    Shorten := Copy(s, 1, w - 1) + '~';
end;

var
  i, j, code: Integer;
  v: Real;

begin
  NRows := 0;
  Bad := 0;
  Readln(Line);
  SplitCsv(Line, Header);
  for j := 1 to Header.N do
  begin
    Header.F[j] := Trim(Header.F[j]);
    Numeric[j] := True;
    Totals[j] := 0;
  end;
  while not Eof and (NRows < MaxRows) do
  begin
    Readln(Line);
    if (Line = '') or (Line[1] = '#') then Continue;
    Inc(NRows);
    SplitCsv(Line, Rows[NRows]);
    with Rows[NRows] do
    begin
      if N <> Header.N then
      begin
        Writeln('row ', NRows, ': ', N, ' fields, expected ', Header.N);
        Inc(Bad);
      end;
      for j := 1 to N do
        F[j] := Trim(F[j]);
    end;
  end;
  { a column is numeric when every non-empty cell converts }
  for j := 1 to Header.N do
    for i := 1 to NRows do
      if (j <= Rows[i].N) and (Rows[i].F[j] <> '') then
      begin
        Val(Rows[i].F[j], v, code);
        if code <> 0 then Numeric[j] := False
        else Totals[j] := Totals[j] + v;
      end;
  for j := 1 to Header.N do
    if Numeric[j] then Write(Shorten(Header.F[j], 10):10, ' ')
    else Write(Shorten(Header.F[j], 14):-14, '':15 - Length(Shorten(Header.F[j], 14)));
  Writeln;
  for i := 1 to NRows do
  begin
    for j := 1 to Header.N do
    begin
      if j > Rows[i].N then
        Write('':11)
      else if Numeric[j] then
      begin
        Val(Rows[i].F[j], v, code);
        if Rows[i].F[j] = '' then Write('-':10, ' ')
        else Write(v:10:2, ' ');
      end
      else
        Write(Shorten(Rows[i].F[j], 14), '':15 - Length(Shorten(Rows[i].F[j], 14)));
    end;
    Writeln;
  end;
  for j := 1 to Header.N do
    if Numeric[j] then Write(Totals[j]:10:2, ' ')
    else if j = 1 then Write('TOTAL', '':10)
    else Write('':15);
  Writeln;
  Writeln(NRows, ' rows, ', Bad, ' with a wrong field count');
  for j := 1 to Header.N do
  begin
    Write(Header.F[j], ': ');
    if Numeric[j] then Writeln('numeric, mean ', Totals[j] / NRows:0:3)
    else Writeln('text');
  end;
  { a few conversions that fail, with the position Val reports }
  Val('12x4', v, code);   Writeln('12x4 -> ', code);
  Val('3.5e2', v, code);  Writeln('3.5e2 -> ', code, ' ', v:8:1);
  Val('-0.25', v, code);  Writeln('-0.25 -> ', code, ' ', v:8:3);
end.
