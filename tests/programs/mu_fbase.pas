unit Mu_FBase;
interface
type
  PObj = ^TObj;
  TObj = object
    Id: Integer;
    constructor Init(AId: Integer);
    procedure Bump;
    function Name: string; virtual;
  end;
  TTagged = object(TObj)
    Tag: Integer;
  end;
procedure UseObj(var O: TObj);
function Describe(P: PObj): string;
implementation
constructor TObj.Init(AId: Integer);
begin
  Id := AId;
end;
procedure TObj.Bump;
begin
  Inc(Id, 100);
end;
function TObj.Name: string;
begin
  Name := 'obj';
end;
procedure UseObj(var O: TObj);
begin
  O.Bump;
end;
function Describe(P: PObj): string;
var S: string;
begin
  Str(P^.Id, S);
  Describe := P^.Name + '#' + S;
end;
end.
