program OaCalls;
{ Array constructors for overloaded routines, methods, procedural variables,
  nested routines and element types of every kind. }
type
  TProc = function(const a: array of Integer): Integer;
  TObj = object
    base: Integer;
    function Total(const a: array of Word): LongInt;
  end;
  PInt = ^Integer;
  TRec = record x, y: Integer end;
function TObj.Total(const a: array of Word): LongInt;
var i: Integer; t: LongInt;
begin
  t := base;
  for i := 0 to High(a) do t := t + a[i];
  Total := t;
end;
function Cnt(const a: array of Integer): Integer; begin Cnt := High(a) + 1; end;
function Cnt(const a: array of string): Integer; begin Cnt := 100 + High(a) + 1; end;
function Sum(const a: array of Integer): Integer;
var i, s: Integer; begin s := 0; for i := 0 to High(a) do s := s + a[i]; Sum := s; end;
function Trues(const a: array of Boolean): Integer;
var i, s: Integer; begin s := 0; for i := 0 to High(a) do if a[i] then Inc(s); Trues := s; end;
function Nils(const a: array of Pointer): Integer;
var i, s: Integer; begin s := 0; for i := 0 to High(a) do if a[i] = nil then Inc(s); Nils := s; end;
function Ys(const a: array of TRec): Integer;
var i, s: Integer; begin s := 0; for i := 0 to High(a) do s := s + a[i].y; Ys := s; end;
procedure Outer;
var k: Integer;
  function Inner: Integer;
  begin
    Inner := Sum([k, k, 1]);
  end;
begin
  k := 4;
  Writeln(Inner);
end;
var
  f: TProc;
  o: TObj;
  p: PInt;
  r1, r2: TRec;
  b: Byte;
begin
  f := Sum;
  Writeln(f([5, 6, 7]));
  o.base := 1000;
  b := 200;
  Writeln(o.Total([1, 2, b]));
  Writeln(Cnt([1, 2]), ' ', Cnt(['a', 'b', 'c']));
  Writeln(Trues([True, False, 1 < 2, b = 200]));
  New(p);
  Writeln(Nils([nil, p, nil]));
  Dispose(p);
  r1.x := 1; r1.y := 2; r2.x := 3; r2.y := 40;
  Writeln(Ys([r1, r2, r1]));
  Outer;
end.
