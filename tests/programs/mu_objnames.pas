program Mu_ObjNames;
{ Object types of the same name in two units and in the program, each with
  its own VMT: a descendant across units named by its unit (object(U.T)),
  a type alias, and a pointer to the alias given to New. A pointer type
  whose target is declared further on in its type section points to that
  type, not to the unit's type of the same name. }
uses Mu_OA, Mu_OB;
type
  PItem = ^TItem;
  TItem = object(Mu_OB.TItem)
    function Kind: string; virtual;
  end;
  TFirst = Mu_OA.TItem;
  PFirst = ^TFirst;
function TItem.Kind: string;
begin
  Kind := 'P>' + inherited Kind;
end;
var
  A: TFirst;
  B: Mu_OB.TItem;
  C: TItem;
  P: PFirst;
begin
  A.Init(1);
  B.Init(2);
  C.Init(3);
  New(P, Init(4));
  WriteLn(Show(@A), ' ', Show(@B), ' ', Show(@C), ' ', Show(P));
  WriteLn(Show(NewItem(5)), ' ', Show(New(PItem, Init(6))));
  WriteLn(TypeOf(A) = TypeOf(Mu_OA.TItem), ' ', TypeOf(B) = TypeOf(TFirst),
    ' ', TypeOf(C) = TypeOf(TItem), ' ', TypeOf(P^) = TypeOf(A));
  Dispose(P);
end.
