unit Mu_FKid;
interface
uses Mu_FBase;
type
  PKid = ^TKid;
  TKid = object(TObj)
    function Name: string; virtual;
    function Twice: Integer;
  end;
function NewKid(AId: Integer): PKid;
procedure Retag(var T: TTagged);
implementation
procedure Retag(var T: TTagged);
begin
  T.Tag := T.Id + 1;
end;
function TKid.Name: string;
begin
  Name := 'kid>' + inherited Name;
end;
function TKid.Twice: Integer;
begin
  Twice := 2 * Id;
end;
function NewKid(AId: Integer): PKid;
begin
  NewKid := New(PKid, Init(AId));
end;
end.
