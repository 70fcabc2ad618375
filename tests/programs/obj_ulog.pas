unit Obj_ULog;
{ A log that writes through a procedural variable the program may replace;
  its implementation uses the formatting unit. }
interface
type
  TSink = procedure(const s: String);
var
  Sink: TSink;
  Lines: Integer;
procedure Log(const s: String);
procedure LogNum(const s: String; n: LongInt);
implementation
uses Obj_UFmt;
procedure Log(const s: String);
begin
  Inc(Lines);
  Sink(Stamp(Lines) + s);
end;
procedure LogNum(const s: String; n: LongInt);
begin
  Log(s + ' = ' + NumStr(n, 6));
end;
procedure Console(const s: String);
begin
  writeln(s);
end;
begin
  Lines := 0;
  Sink := Console;
end.
