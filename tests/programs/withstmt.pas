program WithStmt;
{ with statements on records, nested withs, with on array elements and on
  records reached through pointers; fields shadow outer variables. }
type
  Point = record
    x, y: Integer;
  end;
  Rect = record
    topLeft, bottomRight: Point;
    name: String[20];
  end;
  PRect = ^Rect;

var
  r: Rect;
  rs: array[1..3] of Rect;
  p: PRect;
  x: Integer;
  i: Integer;

function Area(const q: Rect): Integer;
begin
  with q do
    Area := (bottomRight.x - topLeft.x) * (bottomRight.y - topLeft.y);
end;

begin
  x := 999;
  with r do
  begin
    name := 'first';
    with topLeft do
    begin
      x := 1;
      y := 2;
    end;
    with bottomRight do
    begin
      x := 11;
      y := 22;
    end;
  end;
  writeln(r.name, ' ', r.topLeft.x, ' ', r.topLeft.y, ' ', r.bottomRight.x, ' ', r.bottomRight.y);
  writeln('outer x untouched: ', x);
  writeln('area: ', Area(r));

  for i := 1 to 3 do
    with rs[i] do
    begin
      topLeft.x := i;
      topLeft.y := i * 10;
      bottomRight.x := i * 2;
      bottomRight.y := i * 30;
      name := 'rect ';
      name[5] := Chr(Ord('0') + i);
    end;
  for i := 1 to 3 do
    with rs[i] do
      writeln(name, ': ', topLeft.x, ',', topLeft.y, ' - ', bottomRight.x, ',', bottomRight.y, ' area ', Area(rs[i]));

  New(p);
  with p^ do
  begin
    name := 'heap';
    with topLeft do begin x := -5; y := -5 end;
    with bottomRight do begin x := 5; y := 5 end;
  end;
  with p^.bottomRight do
    writeln(p^.name, ' corner ', x, ' ', y, ' area ', Area(p^));
  Dispose(p);

  { the with expression is evaluated once: changing i inside does not move it }
  i := 1;
  with rs[i] do
  begin
    i := 3;
    writeln('still ', name);
  end;
end.
