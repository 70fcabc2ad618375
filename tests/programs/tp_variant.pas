program VariantRec;
{ Variant records: a tagged shape record with a case part, a token record
  whose variants overlay each other, a free union used to look at the
  bytes of a longint, and an array of mixed records processed by case. }

type
  TShapeKind = (skCircle, skRect, skTriangle, skPoint);
  TShape = record
    Name: string[10];
    X, Y: Integer;
    case Kind: TShapeKind of
      skCircle: (Radius: Real);
      skRect: (W, H: Real);
      skTriangle: (A, B, C: Real);
      skPoint: ();
  end;

  TValKind = (vInt, vReal, vStr, vBool);
  TValue = record
    case Kind: TValKind of
      vInt: (I: LongInt);
      vReal: (R: Real);
      vStr: (S: string[15]);
      vBool: (B: Boolean);
  end;

  TBytes = record
    case Integer of
      0: (L: LongInt);
      1: (W0, W1: Word);
      2: (B: array[0..3] of Byte);
  end;

function Area(const s: TShape): Real;
var
  p: Real;
begin
  with s do
    case Kind of
      skCircle: Area := Pi * Radius * Radius;
      skRect: Area := W * H;
      skTriangle:
        begin
          p := (A + B + C) / 2;
          Area := Sqrt(p * (p - A) * (p - B) * (p - C));
        end;
    else
      Area := 0;
    end;
end;

function Perimeter(const s: TShape): Real;
begin
  case s.Kind of
    skCircle: Perimeter := 2 * Pi * s.Radius;
    skRect: Perimeter := 2 * (s.W + s.H);
    skTriangle: Perimeter := s.A + s.B + s.C;
    skPoint: Perimeter := 0;
  end;
end;

procedure MakeCircle(var s: TShape; const n: string; x, y: Integer; r: Real);
begin
  s.Name := n; s.X := x; s.Y := y;
  s.Kind := skCircle;
  s.Radius := r;
end;

procedure MakeRect(var s: TShape; const n: string; x, y: Integer; w, h: Real);
begin
  s.Name := n; s.X := x; s.Y := y;
  s.Kind := skRect;
  s.W := w;
  s.H := h;
end;

procedure MakeTri(var s: TShape; const n: string; a, b, c: Real);
begin
  s.Name := n; s.X := 0; s.Y := 0;
  s.Kind := skTriangle;
  s.A := a; s.B := b; s.C := c;
end;

procedure ShowValue(const v: TValue);
begin
  case v.Kind of
    vInt: Writeln('int    ', v.I);
    vReal: Writeln('real   ', v.R:0:4);
    vStr: Writeln('string "', v.S, '" (', Length(v.S), ')');
    vBool: Writeln('bool   ', v.B);
  end;
end;

function AddValues(const a, b: TValue): TValue;
var
  r: TValue;
  s: string;
begin
  if (a.Kind = vInt) and (b.Kind = vInt) then
  begin
    r.Kind := vInt;
    r.I := a.I + b.I;
  end
  else if (a.Kind in [vInt, vReal]) and (b.Kind in [vInt, vReal]) then
  begin
    r.Kind := vReal;
    if a.Kind = vInt then r.R := a.I else r.R := a.R;
    if b.Kind = vInt then r.R := r.R + b.I else r.R := r.R + b.R;
  end
  else if (a.Kind = vStr) and (b.Kind = vStr) then
  begin
    r.Kind := vStr;
    s := a.S + b.S;
    r.S := s;
  end
  else
  begin
    r.Kind := vBool;
    r.B := False;
  end;
  AddValues := r;
end;

var
  Shapes: array[1..5] of TShape;
  i: Integer;
  total: Real;
  v: array[1..6] of TValue;
  bytes: TBytes;

begin
  MakeCircle(Shapes[1], 'wheel', 10, 10, 2.5);
  MakeRect(Shapes[2], 'door', 0, 0, 0.9, 2.1);
  MakeTri(Shapes[3], 'sail', 3, 4, 5);
  MakeRect(Shapes[4], 'square', 5, 5, 3, 3);
  Shapes[5].Name := 'dot';
  Shapes[5].Kind := skPoint;
  Shapes[5].X := -1; Shapes[5].Y := 7;
  total := 0;
  for i := 1 to 5 do
    with Shapes[i] do
    begin
      Write(Name, '':8 - Length(Name), '(', X:3, ',', Y:3, ') ');
      case Kind of
        skCircle: Write('circle   r=', Radius:5:2, '        ');
        skRect: Write('rect     ', W:5:2, ' x ', H:5:2, '  ');
        skTriangle: Write('triangle ', A:3:0, B:4:0, C:4:0, '     ');
        skPoint: Write('point', '':19);
      end;
      Writeln(' area ', Area(Shapes[i]):8:3, '  perimeter ', Perimeter(Shapes[i]):7:3);
      total := total + Area(Shapes[i]);
    end;
  Writeln('total area ', total:0:3);

  v[1].Kind := vInt; v[1].I := 40;
  v[2].Kind := vInt; v[2].I := 2;
  v[3].Kind := vReal; v[3].R := 0.75;
  v[4].Kind := vStr; v[4].S := 'Turbo';
  v[5].Kind := vStr; v[5].S := ' Pascal';
  v[6].Kind := vBool; v[6].B := True;
  for i := 1 to 6 do ShowValue(v[i]);
  ShowValue(AddValues(v[1], v[2]));
  ShowValue(AddValues(v[2], v[3]));
  ShowValue(AddValues(v[4], v[5]));
  ShowValue(AddValues(v[4], v[1]));

  bytes.L := $12345678;
  Writeln('words ', bytes.W0, ' ', bytes.W1);
  Write('bytes');
  for i := 0 to 3 do Write(' ', bytes.B[i]);
  Writeln;
  bytes.B[3] := 0;
  bytes.B[0] := 255;
  Writeln('changed: ', bytes.L, ' hi word ', bytes.W1);
end.
