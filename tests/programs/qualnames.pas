program QualNames;
{ Unit-qualified names of every kind, and unqualified names that mean the
  last unit in the uses clause that declares them. }
uses QualUA, QualUB;
type
  TSquare = object(QualUA.TShape)
    Side: Integer;
    constructor Init(s: Integer);
    function Area: Integer; virtual;
  end;
  TPair = record left: QualUA.TRec; right: QualUB.TRec end;
  PARec = ^QualUA.TRec;
  TKinds = set of QualUA.TKind;
  TFirst = QualUA.kRed..QualUA.kGreen;
  TSpan = QualUA.Limit..QualUB.Limit;
  TVariant = record
    case QualUA.TKind of
      kRed: (r: Integer);
      kGreen, kBlue: (g: Char);
  end;
var
  ra: QualUA.TRec;
  rb: TRec;              { QualUB's }
  pair: TPair;
  pa: PARec;
  sq: TSquare;
  ks: TKinds;
  k: QualUA.TKind;
  s: string;
  n: Integer;
  first: TFirst;
  span: TSpan;
  counts: array[QualUA.Limit..QualUB.Limit] of Integer;
  vr: TVariant;
  tw: function(x: Integer): Integer;
const
  Both: array[1..2] of Integer = (QualUA.Limit, QualUB.Limit);

constructor TSquare.Init(s: Integer);
begin
  QualUA.TShape.Init('square');
  Side := s;
end;

function TSquare.Area: Integer;
begin Area := Side * Side end;

procedure Show(x: Integer);
begin writeln('show ', x) end;

procedure ShowKind(k: TKind; const r: QualUA.TRec); forward;

procedure ShowKind(k: QualUA.TKind; const r: QualUA.TRec);
begin
  writeln('kind ', Ord(k), ' rec ', r.a, ' ', r.b);
end;

function F: Integer;   { the program's own F hides both units' }
begin F := 99 end;

begin
  { functions without arguments }
  writeln(QualUA.F, ' ', QualUB.F, ' ', F);
  writeln('x', QualUA.Describe);
  writeln('y', QualUB.Describe);
  writeln(Describe);
  { functions with arguments, in expressions and as arguments }
  writeln(QualUA.Twice(5), ' ', QualUB.Twice(5), ' ', Twice(5));
  Show(QualUA.Twice(QualUB.Twice(2)));
  n := QualUA.Twice(1) + QualUB.Twice(1) * 10;
  writeln(n);
  { procedures }
  QualUA.P(1);
  QualUB.P(10);
  P(100);
  { constants and typed constants }
  writeln(QualUA.Tag, QualUB.Tag, Tag, ' ', QualUA.Limit + QualUB.Limit, ' ', Limit);
  writeln(QualUA.Greeting, '/', QualUB.Greeting, '/', Greeting);
  writeln(Both[1], ' ', Both[2]);
  { variables: read, assigned, passed, in WITH }
  writeln(QualUA.V, ' ', QualUB.V, ' ', V);
  QualUA.V := QualUA.V + 5;
  QualUB.V := 7;
  writeln(QualUA.V, ' ', QualUB.V, ' ', V);
  QualUA.Rec.a := 40;
  QualUA.Bump(QualUA.Rec);
  writeln(QualUA.Rec.a, ' ', QualUA.Rec.b);
  with QualUB.Rec do writeln(a, ' ', b, ' ', c);
  with QualUA.Rec do begin a := 0; b := b + 1 end;
  writeln(QualUA.Rec.a, ' ', QualUA.Rec.b);
  { types in declarations, typecasts and SizeOf }
  ra.a := 5; ra.b := 6;
  QualUA.Bump(ra);
  writeln(ra.a, ' ', ra.b, ' ', SizeOf(ra), ' ', SizeOf(rb), ' ', SizeOf(QualUB.TRec));
  pair.left := ra; pair.right.c := 3;
  writeln(pair.left.b, ' ', pair.right.c);
  new(pa); pa^ := ra; pa^.a := 77; writeln(pa^.a); dispose(pa);
  ks := [QualUA.kRed, kBlue];
  for k := QualUA.kRed to QualUA.kBlue do
    if k in ks then write(Ord(k)) else write('-');
  writeln;
  { unit constants as bounds of subranges and arrays, a variant tag type }
  first := QualUA.kGreen;
  span := QualUB.Limit - 1;
  for n := Low(counts) to High(counts) do counts[n] := n * 2;
  writeln(Ord(first), ' ', span, ' ', Low(counts), ' ', High(counts), ' ', counts[15], ' ', SizeOf(vr));
  ShowKind(QualUA.kBlue, ra);
  { unit routines as procedural values }
  tw := QualUA.Twice;
  write(tw(4), ' ');
  tw := QualUB.Twice;
  writeln(tw(4), ' ', Assigned(tw));
  { an object of the unit as ancestor }
  sq.Init(4);
  sq.Show;
  { qualified names inside the second unit }
  writeln(Mixed);
  { System names qualified }
  s := System.Copy('abcdef', 2, 3);
  System.WriteLn(s, ' ', System.Length(s), ' ', System.Pos('c', s));
  n := System.MaxLongInt; System.Write(n > 0); WriteLn;
  writeln(Pos('b', 'abc'), ' ', QualUA.Pos('c', 'abc'), ' ', System.Pos('bc', 'abc'));
end.
