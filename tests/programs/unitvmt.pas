program UnitVmt;
{ Object types with virtual methods in a unit whose implementation uses a
  unit compiled after it (uv_shape uses uv_fmt there): each module writes
  its own VMTs and typed constants, so the program links and dispatches the
  same way whether the units were compiled in this run or loaded. }
uses uv_shape;

var
  s: TShape;
  b: TBox;
  p: PShape;

begin
  s.Init('plain');
  b.InitBox('box', 3, 4);
  writeln(s.Describe);
  writeln(b.Describe);
  p := @b;
  writeln(p^.Area, ' ', p^.Describe);
  p := New(PBox, InitBox('heap', 5, 6));
  writeln(p^.Describe);
  Dispose(p, Done);
  writeln('made: ', Made);
end.
