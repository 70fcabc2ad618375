unit Obj_UMid;
{ The second unit: uses the first, derives a fragile item and a crate
  that holds items, and overrides their virtual methods. }
interface

uses Obj_UBase;

type
  PFragile = ^TFragile;
  TFragile = object(TItem)
    care: Integer;
    constructor Init(const n: String; w, c: Integer);
    function Cost: Integer; virtual;
    function Label_: String; virtual;
  end;

  PCrate = ^TCrate;
  TCrate = object(TItem)
    items: array[1..5] of PItem;
    count: Integer;
    constructor Init(const n: String);
    destructor Done; virtual;
    procedure Put(p: PItem);
    function Cost: Integer; virtual;
    function Label_: String; virtual;
  end;

function MidCount: Integer;

implementation

var
  made: Integer;

function MidCount: Integer;
begin
  MidCount := made;
end;

constructor TFragile.Init(const n: String; w, c: Integer);
begin
  inherited Init(n, w);
  care := c;
  Inc(made);
end;

function TFragile.Cost: Integer;
begin
  Cost := inherited Cost + care * Rates[2];
end;

function TFragile.Label_: String;
begin
  Label_ := 'fragile';
end;

constructor TCrate.Init(const n: String);
begin
  inherited Init(n, 10);
  count := 0;
  Inc(made);
end;

destructor TCrate.Done;
var
  i: Integer;
begin
  for i := 1 to count do Dispose(items[i], Done);
  inherited Done;
end;

procedure TCrate.Put(p: PItem);
begin
  Inc(count);
  items[count] := p;
  weight := weight + p^.weight;
end;

function TCrate.Cost: Integer;
var
  i, s: Integer;
begin
  s := inherited Cost;
  for i := 1 to count do s := s + items[i]^.Cost;
  Cost := s;
end;

function TCrate.Label_: String;
var
  t: String;
begin
  Str(count, t);
  Label_ := 'crate of ' + t;
end;

begin
  made := 0;
  InitOrder := InitOrder + 'mid ';
end.
