program TConstTab;
{ Typed constants as initialised variables: counters that keep their
  value between calls, a lookup table of records, a matrix, a string
  table modified at run time, and a set constant. }

type
  TElement = record
    Symbol: string[2];
    Name: string[10];
    Number: Byte;
    Mass: Real;
  end;
  TMatrix = array[1..3, 1..3] of Integer;

const
  Elements: array[1..8] of TElement = (
    (Symbol: 'H'; Name: 'hydrogen'; Number: 1; Mass: 1.008),
    (Symbol: 'He'; Name: 'helium'; Number: 2; Mass: 4.0026),
    (Symbol: 'C'; Name: 'carbon'; Number: 6; Mass: 12.011),
    (Symbol: 'N'; Name: 'nitrogen'; Number: 7; Mass: 14.007),
    (Symbol: 'O'; Name: 'oxygen'; Number: 8; Mass: 15.999),
    (Symbol: 'Na'; Name: 'sodium'; Number: 11; Mass: 22.990),
    (Symbol: 'Cl'; Name: 'chlorine'; Number: 17; Mass: 35.45),
    (Symbol: 'Fe'; Name: 'iron'; Number: 26; Mass: 55.845));
  Identity: TMatrix = ((1, 0, 0), (0, 1, 0), (0, 0, 1));
  Rot: TMatrix = ((0, -1, 0), (1, 0, 0), (0, 0, 1));
  Greeting: string[20] = 'hello';
  Noble: set of Byte = [2, 10, 18, 36, 54, 86];
  Primes: array[0..9] of Word = (2, 3, 5, 7, 11, 13, 17, 19, 23, 29);
  Limits: record
    Lo, Hi: Integer;
    Step: Real;
  end = (Lo: -5; Hi: 5; Step: 2.5);

function NextId: Integer;
const
  Counter: Integer = 100;
begin
  Inc(Counter);
  NextId := Counter;
end;

function Fib: LongInt;
const
  A: LongInt = 0;
  B: LongInt = 1;
var
  t: LongInt;
begin
  Fib := A;
  t := A + B;
  A := B;
  B := t;
end;

function Lookup(const sym: string): Integer;
var
  i: Integer;
begin
  for i := Low(Elements) to High(Elements) do
    if Elements[i].Symbol = sym then
    begin
      Lookup := i;
      Exit;
    end;
  Lookup := 0;
end;

{ molar mass of a formula such as H2O or NaCl or C6H12O6 }
function MolarMass(const f: string): Real;
var
  i, k, n: Integer;
  sym: string[2];
  m: Real;
begin
  m := 0;
  i := 1;
  while i <= Length(f) do
  begin
    sym := f[i];
    Inc(i);
    if (i <= Length(f)) and (f[i] in ['a'..'z']) then
    begin
      sym := sym + f[i];
      Inc(i);
    end;
    n := 0;
    while (i <= Length(f)) and (f[i] in ['0'..'9']) do
    begin
      n := n * 10 + Ord(f[i]) - 48;
      Inc(i);
    end;
    if n = 0 then n := 1;
    k := Lookup(sym);
    if k = 0 then
    begin
      MolarMass := -1;
      Exit;
    end;
    m := m + n * Elements[k].Mass;
  end;
  MolarMass := m;
end;

procedure Mul(const a, b: TMatrix; var c: TMatrix);
var
  i, j, k, s: Integer;
begin
  for i := 1 to 3 do
    for j := 1 to 3 do
    begin
      s := 0;
      for k := 1 to 3 do s := s + a[i, k] * b[k, j];
      c[i, j] := s;
    end;
end;

procedure ShowM(const m: TMatrix);
var
  i, j: Integer;
begin
  for i := 1 to 3 do
  begin
    for j := 1 to 3 do Write(m[i, j]:3);
    Writeln;
  end;
end;

const
  Formulas: array[1..5] of string[8] = ('H2O', 'NaCl', 'C6H12O6', 'Fe2O3', 'XeF4');

var
  i: Integer;
  m, p: TMatrix;
  r: Real;

begin
  for i := 1 to 3 do Write(NextId, ' ');
  Writeln;
  for i := 1 to 12 do Write(Fib, ' ');
  Writeln;
  for i := 1 to 5 do
  begin
    r := MolarMass(Formulas[i]);
    if r < 0 then Writeln(Formulas[i]:8, ': unknown element')
    else Writeln(Formulas[i]:8, ': ', r:9:3, ' g/mol');
  end;
  for i := 1 to 8 do
    with Elements[i] do
      if Number in Noble then Writeln(Name, ' is a noble gas')
      else if Number in [Primes[0]..Primes[9]] then
        Write(Symbol, '(', Number, ') ');
  Writeln;
  m := Identity;
  for i := 1 to 4 do
  begin
    Mul(m, Rot, p);
    m := p;
    if i = 1 then ShowM(m);
  end;
  Writeln('four rotations give the identity: ', m[1, 1] + m[2, 2] + m[3, 3] = 3);
  Greeting := Greeting + ', world';
  Greeting[1] := UpCase(Greeting[1]);
  Writeln(Greeting, ' (', Length(Greeting), ')');
  Elements[1].Mass := 1.0;
  Writeln('H2 with the changed table: ', MolarMass('H2'):0:3);
  r := Limits.Lo;
  while r <= Limits.Hi do
  begin
    Write(r:6:1);
    r := r + Limits.Step;
  end;
  Writeln;
  Noble := Noble + [118];
  Writeln(118 in Noble, ' ', 10 in Noble, ' ', 11 in Noble);
end.
