program completebool;
{$B+}
{ complete evaluation: every operand is evaluated, in conditions too }
var
  calls: Integer;
  b: Boolean;
  p: ^Integer;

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

begin
  calls := 0;
  Writeln(F(1) and T(2));
  Writeln(T(3) or F(4));
  b := F(5) and T(6) and T(7);
  Writeln(b);
  if F(8) and T(9) then Writeln('then') else Writeln('else');
  while T(10) and F(11) do Writeln('loop');
  repeat until T(12) or F(13);
  b := False and T(14);
  Writeln(b);
  Writeln('calls ', calls);
{$B-}
  calls := 0;
  Writeln(F(1) and T(2));
  Writeln(T(3) or F(4));
  if F(8) and T(9) then Writeln('then') else Writeln('else');
  p := nil;
  b := (p <> nil) and (p^ = 1);
  Writeln(b);
  Writeln('calls ', calls);
{$B+}
  calls := 0;
  {$IFOPT B+}
  Writeln('B+ on');
  {$ELSE}
  Writeln('B+ off');
  {$ENDIF}
  b := T(1) or T(2);
  Writeln(b, ' calls ', calls);
end.
