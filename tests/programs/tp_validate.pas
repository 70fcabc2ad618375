program Validate;
{$F+}
{ Checks order records read from standard input: each line is
  "id;customer;quantity;price;date".  Bad fields are reported with their
  line and column; an exit procedure prints the summary whatever way the
  program ends, and the exit code tells how many kinds of error were
  seen (Halt). }

type
  TErrKind = (ekFields, ekId, ekQty, ekPrice, ekDate);
  TErrKinds = set of TErrKind;

const
  KindText: array[TErrKind] of string[16] = ('field count', 'bad id',
    'bad quantity', 'bad price', 'bad date');

var
  SavedExit: Pointer;
  LineNo, Good, Bad: Integer;
  Seen: TErrKinds;
  Counts: array[TErrKind] of Integer;
  Revenue: Real;

procedure Summary;
var
  k: TErrKind;
begin
  ExitProc := SavedExit;
  Writeln('--- summary ---');
  Writeln(LineNo, ' lines, ', Good, ' good, ', Bad, ' bad');
  for k := Low(TErrKind) to High(TErrKind) do
    if Counts[k] > 0 then Writeln(KindText[k]:16, ': ', Counts[k]);
  Writeln('revenue of good orders: ', Revenue:0:2);
  Writeln('exit code ', ExitCode);
end;

procedure Report(k: TErrKind; col: Integer; const what: string);
begin
  Writeln('line ', LineNo, ', column ', col, ': ', KindText[k], ' "', what, '"');
  Include(Seen, k);
  Inc(Counts[k]);
end;

function ValidDate(const s: string): Boolean;
var
  d, m, y, c1, c2, c3: Integer;
begin
  ValidDate := False;
  if (Length(s) <> 10) or (s[3] <> '.') or (s[6] <> '.') then Exit;
  Val(Copy(s, 1, 2), d, c1);
  Val(Copy(s, 4, 2), m, c2);
  Val(Copy(s, 7, 4), y, c3);
  if (c1 <> 0) or (c2 <> 0) or (c3 <> 0) then Exit;
  if (m < 1) or (m > 12) or (d < 1) then Exit;
  case m of
    2: if d > 28 + Ord((y mod 4 = 0) and ((y mod 100 <> 0) or (y mod 400 = 0))) then Exit;
    4, 6, 9, 11: if d > 30 then Exit;
  else
    if d > 31 then Exit;
  end;
  ValidDate := True;
end;

procedure Check(const s: string);
var
  f: array[1..5] of string[30];
  starts: array[1..5] of Integer;
  n, i, code, qty: Integer;
  price: Real;
  ok: Boolean;
  id: LongInt;
begin
  n := 1;
  f[1] := '';
  starts[1] := 1;
  for i := 1 to Length(s) do
    if s[i] = ';' then
    begin
      if n = 5 then
      begin
        n := 6;
        Break;
      end;
      Inc(n);
      f[n] := '';
      starts[n] := i + 1;
    end
    else
      f[n] := f[n] + s[i];
  if n <> 5 then
  begin
    Report(ekFields, 1, s);
    Inc(Bad);
    Exit;
  end;
  ok := True;
  Val(f[1], id, code);
  if (code <> 0) or (id <= 0) then
  begin
    Report(ekId, starts[1] + code - Ord(code > 0), f[1]);
    ok := False;
  end;
  Val(f[3], qty, code);
  if (code <> 0) or (qty <= 0) or (qty > 1000) then
  begin
    Report(ekQty, starts[3], f[3]);
    ok := False;
  end;
  Val(f[4], price, code);
  if (code <> 0) or (price < 0) then
  begin
    Report(ekPrice, starts[4], f[4]);
    ok := False;
  end;
  if not ValidDate(f[5]) then
  begin
    Report(ekDate, starts[5], f[5]);
    ok := False;
  end;
  if ok then
  begin
    Inc(Good);
    Revenue := Revenue + qty * price;
  end
  else
    Inc(Bad);
end;

var
  s: string;
  k: TErrKind;
  kinds: Integer;

begin
  SavedExit := ExitProc;
  ExitProc := @Summary;
  LineNo := 0; Good := 0; Bad := 0;
  Seen := [];
  Revenue := 0;
  for k := Low(TErrKind) to High(TErrKind) do Counts[k] := 0;
  while not Eof do
  begin
    Readln(s);
    Inc(LineNo);
    if s <> '' then Check(s);
  end;
  kinds := 0;
  for k := Low(TErrKind) to High(TErrKind) do
    if k in Seen then Inc(kinds);
  if kinds > 0 then Halt(kinds);
  Writeln('all records valid');
end.
