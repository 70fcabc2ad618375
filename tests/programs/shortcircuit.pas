program shortcircuit;
{ and/or as values: the right operand is evaluated only when it decides }
type
  PInt = ^Integer;
  TRec = record
    Ok: Boolean;
    N: Integer;
  end;
var
  p: PInt;
  b, c: Boolean;
  calls: Integer;
  arr: array[1..5] of Integer;
  i: Integer;
  r: TRec;
  flags: array[0..3] of Boolean;

function T(n: Integer): Boolean;
begin
  Inc(calls);
  Write('T', n, ' ');
  T := True;
end;

function F(n: Integer): Boolean;
begin
  Inc(calls);
  Write('F', n, ' ');
  F := False;
end;

function Both(x, y: Boolean): Integer;
begin
  Both := Ord(x) * 2 + Ord(y);
end;

function Positive(q: PInt): Boolean;
begin
  Positive := (q <> nil) and (q^ > 0);
end;

function NonZeroOr(q: PInt; dflt: Boolean): Boolean;
begin
  NonZeroOr := (q = nil) or (q^ <> 0) and dflt;
end;

function Find(x: Integer): Integer;
var k: Integer;
begin
  k := 1;
  while (k <= 5) and (arr[k] <> x) do Inc(k);
  Find := k;
end;

function Show(bb: Boolean): Char;
begin
  if bb then Show := 'Y' else Show := 'N';
end;

begin
  p := nil;
  b := (p <> nil) and (p^ > 0);
  Writeln('nil and: ', b);
  b := (p = nil) or (p^ > 0);
  Writeln('nil or: ', b);
  New(p);
  p^ := 7;
  b := (p <> nil) and (p^ > 0);
  Writeln('ptr and: ', b);
  Writeln('Positive: ', Positive(nil), ' ', Positive(p));
  p^ := 0;
  Writeln('NonZeroOr: ', NonZeroOr(nil, False), ' ', NonZeroOr(p, True));
  Dispose(p);

  calls := 0;
  Writeln(F(1) and T(2));
  Writeln(T(3) and F(4));
  Writeln(T(5) or F(6));
  Writeln(F(7) or T(8));
  Writeln('calls ', calls);

  { as arguments, nested in other expressions }
  calls := 0;
  Writeln(Both(F(1) and T(2), True));
  Writeln(Both(False, T(3) or F(4)));
  Writeln(10 + Ord(F(5) and T(6)));
  Writeln(10 * Ord(T(7) or T(8)));
  Writeln(Show(F(9) and F(10)), Show(T(11) or T(12)));
  c := not (F(13) and T(14));
  Writeln(c);
  c := not F(15) or T(16);
  Writeln(c);
  b := False;
  c := (F(17) and T(18)) = b;
  Writeln(c);
  c := (T(21) or F(22)) xor b;
  Writeln(c);
  Writeln('calls ', calls);

  { chains }
  calls := 0;
  b := F(1) and T(2) and T(3) or T(4) and F(5) or T(6);
  Writeln(b);
  b := T(1) and (F(2) or T(3)) and not (T(4) and F(5));
  Writeln(b);
  b := F(1) or F(2) or F(3) or T(4) or T(5);
  Writeln(b);
  Writeln('calls ', calls);

  { constants on either side }
  calls := 0;
  b := False and T(1);
  Writeln(b);
  b := True or T(2);
  Writeln(b);
  b := True and T(3);
  Writeln(b);
  b := False or F(4);
  Writeln(b);
  b := T(5) and False;
  Writeln(b);
  b := F(6) or True;
  Writeln(b);
  Writeln('calls ', calls);

  { array search guarded by the bound }
  for i := 1 to 5 do arr[i] := i * i;
  Writeln(Find(9), ' ', Find(10));
  i := 6;
  b := (i <= 5) and (arr[i] = 0);
  Writeln(b);

  { record fields and array elements }
  r.Ok := False;
  r.N := 0;
  calls := 0;
  b := r.Ok and T(1);
  Writeln(b);
  r.Ok := True;
  b := r.Ok and T(2);
  Writeln(b);
  flags[0] := True; flags[1] := False; flags[2] := True; flags[3] := False;
  b := flags[1] or flags[3] or F(3);
  Writeln(b);
  b := (flags[0] and flags[2]) or T(4);
  Writeln(b);
  Writeln('calls ', calls);

  { comparisons of boolean values }
  calls := 0;
  c := False;
  b := (T(1) and T(2)) > c;
  Writeln(b);
  c := True;
  b := (F(5) and T(6)) < c;
  Writeln(b);
  Writeln('calls ', calls);
end.
