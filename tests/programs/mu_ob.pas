unit Mu_OB;
interface
uses Mu_OA;
type
  PItem = ^TItem;
  TItem = object(Mu_OA.TItem)
    function Get: Integer; virtual;
    function Kind: string; virtual;
  end;
function NewItem(A: Integer): Mu_OA.PItem;
implementation
function TItem.Get: Integer;
begin
  Get := 10 * V;
end;
function TItem.Kind: string;
begin
  Kind := 'OB>' + inherited Kind;
end;
function NewItem(A: Integer): Mu_OA.PItem;
begin
  NewItem := New(PItem, Init(A));
end;
end.
