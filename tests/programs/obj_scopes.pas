program ObjScopes;
{ Names inside methods: a field and a global variable of the same name, a
  method and a global function of the same name, and a method function
  whose record result is set field by field and read by the caller. }
type
  TRec = record x, y: Integer; end;
  TObj = object
    count: Integer;
    pos: TRec;
    function Size: Integer;
    function Twice: Integer;
    function Where: TRec;
    procedure Show;
  end;
var count: Integer;
function Size: Integer; begin Size := -1; end;
function TObj.Size: Integer; begin Size := count * 10; end;
function TObj.Twice: Integer;
var k: Integer;
begin
  k := 2;
  Twice := Size * k;
end;
function TObj.Where: TRec;
begin
  Where.x := pos.x + 1;
  Where.y := pos.y + count;
end;
procedure TObj.Show;
var r: TRec;
begin
  r := Where;
  writeln(count, ' ', Size, ' ', Twice, ' ', r.x, ' ', r.y, ' ', Where.x);
end;
var o: TObj;
begin
  count := 99;
  o.count := 3;
  o.pos.x := 10; o.pos.y := 20;
  o.Show;
  writeln(count, ' ', Size, ' ', o.Size, ' ', o.Where.y);
end.
