unit QualUA;
{ First of two units that declare the same names; its own Pos hides the
  system unit's for the units and programs that use it. }
interface
const
  Tag = 'A';
  Limit = 10;
  Greeting: string[12] = 'hello from A';
type
  TRec = record a, b: Integer end;
  TKind = (kRed, kGreen, kBlue);
  PShape = ^TShape;
  TShape = object
    Name: string[20];
    constructor Init(const n: string);
    function Area: Integer; virtual;
    procedure Show;
  end;
var
  V: Integer;
  Rec: TRec;
function F: Integer;
function Twice(x: Integer): Integer;
function Describe: string;
procedure P(x: Integer);
procedure Bump(var r: TRec);
function Pos(c: Char; const s: string): Integer;
implementation
constructor TShape.Init(const n: string);
begin Name := n end;
function TShape.Area: Integer;
begin Area := 0 end;
procedure TShape.Show;
begin writeln(Name, ' area ', Area) end;
function F: Integer; begin F := 1 end;
function Twice(x: Integer): Integer; begin Twice := 2 * x end;
function Describe: string; begin Describe := 'unit A' end;
procedure P(x: Integer); begin writeln('A.P ', x) end;
procedure Bump(var r: TRec); begin r.a := r.a + 1; r.b := r.b + 10 end;
function Pos(c: Char; const s: string): Integer;
begin Pos := -System.Pos(c, s) end;
begin
  V := 10;
  Rec.a := 1; Rec.b := 2;
end.
