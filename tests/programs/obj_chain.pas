program ObjChain;
{ Three levels of objects across two units and the program: an item in
  the first unit, fragile items and crates in the second, a cooled item
  and a fragile glass in the program, all priced through virtual methods
  called from the first unit's code. }
uses Obj_UBase, Obj_UMid;

type
  PCooled = ^TCooled;
  TCooled = object(TFragile)
    degrees: Integer;
    constructor Init(const n: String; w, d: Integer);
    function Cost: Integer; virtual;
    function Label_: String; virtual;
  end;

  PGlass = ^TGlass;
  TGlass = object(TFragile)
    function Label_: String; virtual;
  end;

constructor TCooled.Init(const n: String; w, d: Integer);
begin
  inherited Init(n, w, 2);
  degrees := d;
end;

function TCooled.Cost: Integer;
begin
  Cost := inherited Cost + Abs(degrees) * Rates[3];
end;

function TCooled.Label_: String;
begin
  Label_ := 'cooled ' + inherited Label_;
end;

function TGlass.Label_: String;
begin
  Label_ := 'glass';
end;

var
  crate, inner: PCrate;
  all: array[1..4] of PItem;
  i, total: Integer;

begin
  writeln('units: ', InitOrder);
  crate := New(PCrate, Init('big crate'));
  crate^.Put(New(PItem, Init('books', 12)));
  crate^.Put(New(PFragile, Init('vase', 3, 4)));
  inner := New(PCrate, Init('small crate'));
  inner^.Put(New(PCooled, Init('fish', 5, -18)));
  inner^.Put(New(PGlass, Init('goblet', 1, 6)));
  crate^.Put(inner);
  all[1] := crate;
  all[2] := New(PCooled, Init('ice cream', 2, -25));
  all[3] := New(PGlass, Init('mirror', 4, 1));
  all[4] := New(PItem, Init('rope', 3));
  total := 0;
  for i := 1 to 4 do
  begin
    writeln(all[i]^.Line);
    total := total + all[i]^.Cost;
  end;
  for i := 1 to inner^.count do
    writeln('  in small crate: ', inner^.items[i]^.Line);
  writeln('total ', total, ', weight of crate ', crate^.weight);
  writeln('created ', Created, ', made in mid ', MidCount);
  for i := 4 downto 1 do Dispose(all[i], Done);
  writeln('destroyed ', Destroyed);
end.
