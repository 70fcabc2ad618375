unit Obj_UBase;
{ The first unit of a chain: a base object for shapes of text, a counter
  and a typed constant table. }
interface

type
  PItem = ^TItem;
  TItem = object
    name: String[12];
    weight: Integer;
    constructor Init(const n: String; w: Integer);
    destructor Done; virtual;
    function Cost: Integer; virtual;
    function Label_: String; virtual;
    function Line: String;
  private
    secret: Integer;
  end;

const
  Rates: array[1..3] of Integer = (2, 3, 5);

var
  Created, Destroyed: Integer;
  InitOrder: String;

function Pad(const s: String; n: Integer): String;

implementation

function Pad(const s: String; n: Integer): String;
var
  t: String;
begin
  t := s;
  while Length(t) < n do t := t + '.';
  Pad := t;
end;

constructor TItem.Init(const n: String; w: Integer);
begin
  name := n;
  weight := w;
  secret := w * 7;
  Inc(Created);
end;

destructor TItem.Done;
begin
  Inc(Destroyed);
end;

function TItem.Cost: Integer;
begin
  Cost := weight * Rates[1];
end;

function TItem.Label_: String;
begin
  Label_ := 'item';
end;

function TItem.Line: String;
var
  t: String;
begin
  Str(Cost, t);
  Line := Pad(name + ' (' + Label_ + ')', 24) + t;
end;

begin
  Created := 0;
  Destroyed := 0;
  InitOrder := InitOrder + 'base ';
end.
