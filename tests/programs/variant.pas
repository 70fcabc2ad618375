program Variant;
{ Records with variant parts (tagged and untagged), records inside
  records, arrays of records, record assignment and comparison by fields. }
type
  ShapeKind = (Circle, Rectangle, Triangle);
  Shape = record
    name: String[12];
    case kind: ShapeKind of
      Circle: (radius: Integer);
      Rectangle: (width, height: Integer);
      Triangle: (a, b, c: Integer);
  end;
  Overlay = record
    case Integer of
      0: (whole: Integer);
      1: (lo, hi: Word);
      2: (bytes: array[0..3] of Byte);
  end;
  Employee = record
    id: Integer;
    info: record
      age: Integer;
      salary: Integer;
    end;
  end;
var
  shapes: array[1..3] of Shape;
  ov: Overlay;
  e1, e2: Employee;
  i: Integer;

procedure Describe(const s: Shape);
begin
  write(s.name, ': ');
  case s.kind of
    Circle: writeln('circle r=', s.radius, ' area~', 314 * s.radius * s.radius div 100);
    Rectangle: writeln('rect ', s.width, 'x', s.height, ' area=', s.width * s.height);
    Triangle: writeln('triangle perimeter=', s.a + s.b + s.c);
  end;
end;

begin
  shapes[1].name := 'wheel';
  shapes[1].kind := Circle;
  shapes[1].radius := 10;
  shapes[2].name := 'door';
  shapes[2].kind := Rectangle;
  shapes[2].width := 90;
  shapes[2].height := 200;
  shapes[3].name := 'sail';
  shapes[3].kind := Triangle;
  shapes[3].a := 3;
  shapes[3].b := 4;
  shapes[3].c := 5;
  for i := 1 to 3 do
    Describe(shapes[i]);

  { the variants share storage }
  writeln('radius overlays width: ', shapes[2].radius);

  ov.whole := $01020304;
  writeln(ov.lo, ' ', ov.hi, ' ', ov.bytes[0], ' ', ov.bytes[1], ' ', ov.bytes[2], ' ', ov.bytes[3]);
  ov.bytes[3] := 0;
  ov.hi := ov.hi + 1;
  writeln(ov.whole);

  e1.id := 7;
  e1.info.age := 40;
  e1.info.salary := 5000;
  e2 := e1;
  e2.info.salary := e2.info.salary + 500;
  writeln(e1.id, ' ', e1.info.age, ' ', e1.info.salary);
  writeln(e2.id, ' ', e2.info.age, ' ', e2.info.salary);
  shapes[1] := shapes[3];
  Describe(shapes[1]);
end.
