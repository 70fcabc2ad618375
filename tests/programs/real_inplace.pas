program RealInPlace;
{ Reals that loops keep on the FPU stack, each updated from its own value
  and from the others in every arithmetic form (x := x op y and
  x := y op x, op one of + - * /, with y another variable, an array
  element or a constant; negation and Abs), with more variables than
  the stack holds at the top, Double and Extended, globals and locals;
  loops left by Break, Exit and Continue, updates inside nested ifs that
  compare the variables with each other, and every value read after the
  loop. }
var
  I, J, N: Integer;
  A, B, C, D, E, F, G: Double;
  EX, EY: Extended;
  V: array[1..20] of Double;

procedure Show(const Name: String; R: Double);
begin
  WriteLn(Name, ' ', R:0:6);
end;

procedure ShowAll(const Title: String);
begin
  WriteLn(Title);
  Show(' a', A); Show(' b', B); Show(' c', C); Show(' d', D);
  Show(' e', E); Show(' f', F); Show(' g', G);
end;

{ Locals (frame slots) updated in every form; the loop left by Exit. }
function Locals(Limit: Integer): Double;
var
  K: Integer;
  P, Q, R, S: Double;
begin
  P := 1; Q := 2; R := 3; S := 0;
  for K := 1 to 100 do
  begin
    P := P * 1.25;
    Q := 10 - Q;
    R := R / 1.5 + P;
    S := S + P - Q;
    S := Q - S;
    if K = Limit then
    begin
      Locals := P + Q + R + S;
      Exit;
    end;
    R := 2 / R;
  end;
  Locals := -(P + Q + R + S);
end;

begin
  for I := 1 to 20 do V[I] := I / 4;

  { Every form, seven Doubles and a constant kept at once. }
  A := 1; B := 2; C := 3; D := 4; E := 5; F := 6; G := 0.5;
  for I := 1 to 16 do
  begin
    A := A + V[I];
    B := B - V[I];
    C := V[I] - C;
    D := D * G;
    E := V[I] / E;
    F := F / 2;
    G := 3 - G;
    A := A - B;
    B := C - B;
    C := C * A / 64;
    D := D + E * F;
    E := E - 1.5;
    F := 1 - F;
    G := G * G / 4;
  end;
  ShowAll('forms');

  { Reversed operands into registers deep below the top. }
  A := 0.5; B := 1.5; C := 2.5; D := 3.5; E := 4.5; F := 5.5; G := 6.5;
  for I := 1 to 10 do
  begin
    G := A - G;
    F := B / F;
    E := C - E * 0.5;
    D := 8 / D;
    C := -C;
    B := Abs(B - 4);
    A := A * 1.5 - A / 3;
  end;
  ShowAll('reversed');

  { Nested ifs that compare the variables with each other. }
  A := 1; B := 100; C := 0; D := 0;
  for I := 1 to 60 do
  begin
    if A < B then
    begin
      A := A * 1.5;
      if A > B / 2 then
        C := C + 1
      else if A = B then
        C := C - 100
      else
        D := D + A;
    end
    else
    begin
      B := B + A / 4;
      if B >= A + 10 then D := D - 1 else C := C * 2;
    end;
    if C > D then C := C - D / 8;
  end;
  Show('nested a', A); Show('nested b', B); Show('nested c', C); Show('nested d', D);

  { Break and Continue: the last values stay. }
  A := 1; B := 0; C := 0;
  for I := 1 to 1000 do
  begin
    A := A * 1.2;
    if A > 5000 then Break;
    if I mod 3 = 0 then Continue;
    B := B + A;
    C := A - C;
  end;
  WriteLn('break at ', I);
  Show(' a', A); Show(' b', B); Show(' c', C);

  { A while loop on compares of two updated variables, nested loops. }
  A := 0; B := 1000; N := 0;
  while A < B do
  begin
    A := A + 7.25;
    B := B - A / 16;
    Inc(N);
  end;
  WriteLn('while ', N);
  Show(' a', A); Show(' b', B);
  C := 0; D := 1;
  for I := 1 to 20 do
  begin
    for J := 1 to 20 do
    begin
      C := C + V[J] * D;
      D := D * 0.999;
    end;
    C := C / 2;
  end;
  Show('nest c', C); Show('nest d', D);

  { Extended variables, stored back when the loop is left. }
  EX := 1; EY := 3;
  for I := 1 to 30 do
  begin
    EX := EX * 1.0625;
    EY := EX - EY;
    EX := EX + EY / 8;
  end;
  Show('ext x', EX); Show('ext y', EY);

  Show('locals 7', Locals(7));
  Show('locals all', Locals(1000));
end.
