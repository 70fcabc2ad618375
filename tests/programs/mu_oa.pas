unit Mu_OA;
interface
type
  PItem = ^TItem;
  TItem = object
    V: Integer;
    constructor Init(A: Integer);
    function Get: Integer; virtual;
    function Kind: string; virtual;
  end;
function Show(P: PItem): string;
implementation
constructor TItem.Init(A: Integer);
begin
  V := A;
end;
function TItem.Get: Integer;
begin
  Get := V;
end;
function TItem.Kind: string;
begin
  Kind := 'OA';
end;
function Show(P: PItem): string;
var S: string;
begin
  Str(P^.Get, S);
  Show := P^.Kind + ':' + S;
end;
end.
