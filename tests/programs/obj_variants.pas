program ObjVariants;
{ Variant records with a tag and without one (an overlay of a long
  integer, bytes and words), objects holding objects with virtual
  methods, numbers read back from a text file with read and readln,
  and real functions with formatted output. }
type
  TKind = (kInt, kReal, kText, kPair);
  TValue = record
    tag: Char;
    case kind: TKind of
      kInt: (i: LongInt);
      kReal: (r: Real);
      kText: (s: String[7]);
      kPair: (a, b: Integer);
  end;
  TOverlay = record
    case Integer of
      0: (l: LongInt);
      1: (bytes: array[0..3] of Byte);
      2: (w1, w2: Word);
  end;
  PEngine = ^TEngine;
  TEngine = object
    power: Integer;
    constructor Init(p: Integer);
    function Describe: String; virtual;
  end;
  TTurbo = object(TEngine)
    function Describe: String; virtual;
  end;
  TCar = object
    name: String[10];
    engine: TEngine;
    turbo: TTurbo;
    constructor Init(const n: String);
    procedure Show;
  end;
constructor TEngine.Init(p: Integer);
begin
  power := p;
end;
function TEngine.Describe: String;
var t: String;
begin
  Str(power, t);
  Describe := 'engine ' + t;
end;
function TTurbo.Describe: String;
begin
  Describe := 'turbo ' + inherited Describe;
end;
constructor TCar.Init(const n: String);
begin
  name := n;
  engine.Init(90);
  turbo.Init(150);
end;
procedure TCar.Show;
var e: PEngine;
begin
  e := @turbo;
  writeln(name, ': ', engine.Describe, ', ', turbo.Describe, ', ', e^.Describe);
end;
var
  v: array[1..4] of TValue;
  o: TOverlay;
  k: Integer;
  f: Text;
  x, y, z: Real;
  n1, n2, n3: Integer;
  car: TCar;
begin
  v[1].kind := kInt; v[1].i := 123456;
  v[2].kind := kReal; v[2].r := -2.5;
  v[3].kind := kText; v[3].s := 'hello';
  v[4].kind := kPair; v[4].a := 3; v[4].b := -4;
  for k := 1 to 4 do
    with v[k] do
      case kind of
        kInt: writeln('int ', i);
        kReal: writeln('real ', r:6:2);
        kText: writeln('text ', s, ' ', Length(s));
        kPair: writeln('pair ', a, ',', b);
      end;
  o.l := $01020304;
  writeln(o.bytes[0], ' ', o.bytes[3], ' ', o.w1, ' ', o.w2);
  Assign(f, 'obj_variants.tmp');
  Rewrite(f);
  writeln(f, 1.5:0:3, ' ', -0.25:8:4, ' ', 1e3:0:1);
  writeln(f, 10, ' ', 20, ' ', 30);
  writeln(f, '  7   8');
  writeln(f, 9);
  Close(f);
  Reset(f);
  readln(f, x, y, z);
  readln(f, n1, n2, n3);
  writeln(x:0:3, ' ', y:0:3, ' ', z:0:3, ' ', n1 + n2 + n3);
  read(f, n1, n2);
  read(f, n3);
  writeln(n1, n2, n3, ' eoln ', Eoln(f));
  readln(f);
  writeln('eof ', Eof(f));
  Close(f);
  Erase(f);
  x := 2;
  writeln(Sqrt(x):0:6, ' ', Sin(1):0:6, ' ', Cos(1):0:6, ' ', ArcTan(1) * 4:0:6);
  writeln(Ln(10):0:6, ' ', Exp(1):0:6, ' ', Round(2.5), ' ', Round(-2.5), ' ', Trunc(-3.7), ' ', Int(-3.7):0:1, ' ', Frac(3.75):0:2);
  writeln(Round(3.49), ' ', Round(1234567.5), ' ', Abs(-1.25):0:2, ' ', Sqr(1.5):0:3);
  writeln(-1.5e-3:12:6, ' ', 12345.678:10:1, ' ', 0.0375:0:3, ' ', 99.9:0:2);
  car.Init('Zippy');
  car.Show;
end.
