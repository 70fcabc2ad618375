program ObjWithSelf;
{ WITH statements inside methods and inside routines nested in methods:
  the object (in esi) must survive the record that WITH works on, for
  fields, sibling methods and nested routines called inside the WITH. }
type
  TPt = record
    x, y: Integer;
  end;
  PPt = ^TPt;

  TObj = object
    pos: TPt;
    name: String[10];
    hits: Integer;
    constructor Init(const n: String);
    procedure Bump;
    function Sum: Integer;
    procedure Work(p: PPt);
    procedure Nest;
    procedure Run;
  end;

constructor TObj.Init(const n: String);
begin
  name := n;
  hits := 0;
  with pos do
  begin
    x := 1;
    y := 2;
  end;
end;

procedure TObj.Bump;
begin
  Inc(hits);
end;

function TObj.Sum: Integer;
begin
  with pos do Sum := x + y + hits;
end;

procedure TObj.Work(p: PPt);
var
  other: TObj;
begin
  with p^ do
  begin
    x := x + pos.x;
    Bump;
    y := y + Sum;
    writeln(name, ' ', x, ' ', y, ' ', hits);
  end;
  other.Init('other');
  with other do
  begin
    Bump;
    Bump;
    writeln(name, ' ', hits, ' ', Sum);
  end;
  writeln(name, ' ', hits, ' ', Sum);
end;

procedure TObj.Nest;

  procedure Inner;
  var
    q: TPt;
  begin
    q.x := 10;
    with q do
    begin
      y := x * 2;
      Bump;
      writeln('inner ', x, ' ', y, ' ', name, ' ', hits);
    end;
    writeln('after ', name, ' ', hits, ' ', pos.y);
  end;

begin
  Inner;
  writeln('nest ', name);
end;

procedure TObj.Run;
var
  q: TPt;

  procedure Show(const s: String);
  begin
    writeln(s, ' ', hits, ' ', pos.x);
    Bump;
  end;

begin
  hits := 0;
  pos.x := 7;
  q.x := 3;
  q.y := 4;
  with q do
  begin
    Show('in with');
    x := x + hits;
    Bump;
  end;
  Show('after');
  writeln(q.x, ' ', hits);
end;

var
  o: TObj;
  pt: TPt;

begin
  o.Init('me');
  pt.x := 5;
  pt.y := 6;
  o.Work(@pt);
  writeln(pt.x, ' ', pt.y);
  o.Nest;
  o.Run;
end.
