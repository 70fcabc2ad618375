program Mu_Family;
{ A descendant declared in one unit of an object type declared in another,
  used by the program as a member of the ancestor's family, also when both
  units are loaded from their unit files: passed for a VAR parameter of the
  ancestor type, its pointer for the ancestor's pointer type, its inherited
  methods called directly and through WITH; a descendant without methods of
  its own passed for a parameter of its type. }
uses Mu_FKid, Mu_FBase;
type
  TGrand = object(TKid)
    function Name: string; virtual;
  end;
function TGrand.Name: string;
begin
  Name := 'grand>' + inherited Name;
end;
var
  K: TKid;
  G: TGrand;
  P: PObj;
  T: TTagged;
begin
  K.Init(1);
  G.Init(2);
  UseObj(K);
  UseObj(G);
  K.Bump;
  with G do Bump;
  P := @K;
  WriteLn(Describe(P), ' ', Describe(@G), ' ', K.Twice, ' ', G.Twice);
  P := NewKid(3);
  P^.Bump;
  WriteLn(Describe(P), ' ', TypeOf(P^) = TypeOf(TKid), ' ', TypeOf(K) = TypeOf(TObj));
  Dispose(P);
  T.Init(4);
  Retag(T);
  WriteLn(T.Tag, ' ', Describe(@T));
end.
