unit WriteString;
{ A unit named like a run-time routine of the system unit (rtlnames). }
interface
var Calls: Integer;
procedure Greet(const who: string);
implementation
procedure Greet(const who: string);
begin
  Inc(Calls);
  writeln('hello, ', who)
end;
begin
  Calls := 0
end.
