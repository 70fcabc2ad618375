program oa_more;
{ Open arrays with forward declarations, overloads, virtual methods, input
  read into elements, Length, and nested routines of methods. }
type
  PShape = ^TShape;
  TShape = object
    tag: string[8];
    constructor Init(const t: string);
    function Area(const dims: array of real): real; virtual;
    procedure Report(const dims: array of real);
  end;
  PRect = ^TRect;
  TRect = object(TShape)
    function Area(const dims: array of real): real; virtual;
  end;

var
  v: array[1..6] of integer;
  w: array[0..2] of char;
  d2: array[1..2] of real;
  sh: PShape;
  n, i: integer;

procedure Show(const a: array of integer); forward;

procedure Twist(var a: array of integer);
var i, t: integer;
begin
  for i := 0 to (High(a) - 1) div 2 do
  begin
    t := a[i]; a[i] := a[High(a) - i]; a[High(a) - i] := t;
  end;
  Show(a);
end;

procedure Show(const a: array of integer);
var i: integer;
begin
  write(Length(a), ':');
  for i := 0 to High(a) do write(' ', a[i]:3);
  writeln;
end;

procedure Put(const a: array of integer);
begin
  writeln('integers ', High(a) + 1);
end;

procedure Put(const a: array of char);
var i: integer;
begin
  write('chars ');
  for i := 0 to High(a) do write(a[i]);
  writeln;
end;

procedure ReadAll(var a: array of integer; count: integer);
var i: integer;
begin
  for i := 0 to count - 1 do
    if i <= High(a) then read(a[i]);
  readln;
end;

constructor TShape.Init(const t: string);
begin
  tag := t;
end;

function TShape.Area(const dims: array of real): real;
begin
  Area := 0;
end;

procedure TShape.Report(const dims: array of real);
  function Perimeter: real;
  var i: integer; s: real;
  begin
    s := 0;
    for i := 0 to High(dims) do s := s + 2 * dims[i];
    Perimeter := s;
  end;
begin
  writeln(tag, ' area ', Area(dims):0:2, ' perimeter ', Perimeter:0:2, ' dims ', High(dims) + 1);
end;

function TRect.Area(const dims: array of real): real;
var i: integer; p: real;
begin
  p := 1;
  for i := 0 to High(dims) do p := p * dims[i];
  Area := p;
end;

begin
  read(n);
  ReadAll(v, n);
  Show(v);
  Twist(v);
  Put(v);
  w[0] := 'x'; w[1] := 'y'; w[2] := 'z';
  Put(w);
  d2[1] := 2.5; d2[2] := 4;
  sh := new(PRect, Init('rect'));
  sh^.Report(d2);
  dispose(sh);
  sh := new(PShape, Init('shape'));
  sh^.Report(d2);
  dispose(sh);
  ReadAll(v, 3);
  for i := 1 to 6 do write(v[i], ' ');
  writeln;
end.
