unit QualUB;
{ Second unit: the same names as QualUA, and calls of QualUA's by
  qualified name from its implementation. }
interface
const
  Tag = 'B';
  Limit = 20;
  Greeting: string[12] = 'hello from B';
type
  TRec = record a, b, c: Integer end;
var
  V: Integer;
  Rec: TRec;
function F: Integer;
function Twice(x: Integer): Integer;
function Describe: string;
procedure P(x: Integer);
function Mixed: Integer;
implementation
uses QualUA;
function F: Integer; begin F := 2 end;
function Twice(x: Integer): Integer; begin Twice := 3 * x end;
function Describe: string; begin Describe := 'unit B over ' + QualUA.Describe end;
procedure P(x: Integer); begin writeln('B.P ', x); QualUA.P(x + 1) end;
function Mixed: Integer;
var r: QualUA.TRec;
begin
  r.a := QualUA.Limit; r.b := Limit;
  QualUA.Bump(r);
  { unqualified names inside B are B's own }
  Mixed := r.a * 1000 + r.b + F * 100000 + QualUA.F * 1000000 + Twice(1) * 10000000;
end;
begin
  V := 20;
  Rec.a := 3; Rec.b := 4; Rec.c := 5;
end.
