program MendMethodOrder;
{ A method may call a method of its own object (or of an ancestor) whose
  body comes later in the source: the call reaches the object's method,
  whether the object is the caller's own or an ancestor. }
type
  Base = object
    n: Integer;
    function First: Integer;
    function Second: Integer;
    procedure Bump;
  end;
  Derived = object(Base)
    function Third: Integer;
    function Fourth: Integer;
  end;

function Base.First: Integer;
begin
  Bump;
  First := Second + 1;
end;

function Derived.Third: Integer;
begin
  Third := Fourth * 10 + Second;
end;

function Base.Second: Integer;
begin
  Second := n * 2;
end;

procedure Base.Bump;
begin
  n := n + 1;
end;

function Derived.Fourth: Integer;
begin
  Bump;
  Fourth := First + n;
end;

var
  b: Base;
  d: Derived;

begin
  b.n := 5;
  writeln(b.First, ' ', b.n);
  d.n := 1;
  writeln(d.Third, ' ', d.n);
end.
