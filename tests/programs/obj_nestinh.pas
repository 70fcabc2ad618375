program ObjNestInh;
{ A routine nested in a method calls the inherited method, the ancestor's
  method by its type's name and uses Self. }
type
  TA = object x: Integer; procedure M; virtual; constructor Init; end;
  TB = object(TA) procedure M; virtual; end;
constructor TA.Init; begin x := 0; end;
procedure TA.M; begin x := x + 1; writeln('A.M ', x); end;
procedure TB.M;
  procedure Q;
  begin
    inherited M;
    Self.x := Self.x + 10;
    TA.M;
  end;
begin
  Q;
  writeln('B.M ', x);
end;
var b: TB;
begin
  b.Init;
  b.M;
end.
