program AlgParams;
{ Routines with many parameters of mixed types, records by value and by var,
  local typed constants that keep their value between calls, nested routines
  reaching outer parameters, and functions used inside deep expressions. }
type
  TPoint = record
    X, Y: Integer;
  end;
  TItem = record
    Name: string[15];
    Qty: Word;
    Price: Real;
    Code: Char;
    Active: Boolean;
    Pos: TPoint;
    Tags: array[1..3] of Byte;
  end;
  TColor = (Red, Green, Blue, Yellow);
  TColors = set of TColor;
  TFive = array[0..4] of Integer;
const
  F1: TFive = (1, 2, 3, 4, 5);
  F2: TFive = (-10, 0, 0, 0, 0);
  F3: TFive = (100, -100, 7, 0, 1);
  Origin: TPoint = (X: 0; Y: 0);
  Default: TItem = (Name: 'widget'; Qty: 3; Price: 2.5; Code: 'W'; Active: True;
                    Pos: (X: 4; Y: -2); Tags: (1, 2, 3));
  ColorNames: array[TColor] of string[6] = ('red', 'green', 'blue', 'yellow');
var
  Item, Other: TItem;
  P: TPoint;
  R: Real;
  S: string;
  I: Integer;

function Mix(A: Byte; B: Word; C: Char; D: Boolean; E: Real; const F: string;
  G: Integer; H: ShortInt; P: TPoint; var Q: TPoint; K: LongInt; Col: TColor): Real;
var
  T: Real;
begin
  T := A + B * 2 + Ord(C) + G - H + K / 4 + Ord(Col) * 100;
  if D then T := T + E else T := T - E;
  T := T + Length(F) + P.X * 10 + P.Y;
  Q.X := Q.X + A;
  Q.Y := Q.Y - H;
  P.X := -999;  { a copy: the caller's point stays }
  Mix := T;
end;

procedure Describe(It: TItem);
var
  I: Integer;
begin
  Write(It.Name, ' x', It.Qty, ' @', It.Price:0:2, ' [', It.Code, '] ');
  if It.Active then Write('active') else Write('idle');
  Write(' at (', It.Pos.X, ',', It.Pos.Y, ') tags');
  for I := 1 to 3 do Write(' ', It.Tags[I]);
  WriteLn;
  It.Name := 'changed';
  It.Tags[1] := 99;
end;

procedure Restock(var It: TItem; Extra: Word; Factor: Real);
begin
  It.Qty := It.Qty + Extra;
  It.Price := It.Price * Factor;
  It.Tags[It.Qty mod 3 + 1] := It.Tags[It.Qty mod 3 + 1] + 10;
  It.Pos.X := It.Pos.X + 1;
  Inc(It.Code);
  It.Active := not It.Active;
end;

function Counter: Integer;
const
  Calls: Integer = 0;
begin
  Calls := Calls + 1;
  Counter := Calls;
end;

function RunningAverage(V: Real): Real;
const
  Total: Real = 0.0;
  N: Integer = 0;
begin
  Total := Total + V;
  N := N + 1;
  RunningAverage := Total / N;
end;

function NextLabel: string;
const
  Letter: Char = 'A';
  Num: Byte = 0;
begin
  Num := Num + 1;
  if Num > 3 then
  begin
    Num := 1;
    Letter := Succ(Letter);
  end;
  NextLabel := Letter + Chr(Ord('0') + Num);
end;

function Total(const Items: TFive): LongInt;
var
  I: Integer;
  T: LongInt;
begin
  T := 0;
  for I := 0 to 4 do T := T + Items[I] * (I + 1);
  Total := T;
end;

function Outer(A, B: Integer; Mode: Char): Integer;
var
  Acc: Integer;

  procedure Add(V: Integer);
  begin
    if Mode = '+' then Acc := Acc + V * A else Acc := Acc - V * B;
  end;

  function Twice(V: Integer): Integer;
    function Inner(W: Integer): Integer;
    begin
      Inner := W + A - B;
    end;
  begin
    Twice := Inner(V) * 2;
  end;

begin
  Acc := 0;
  Add(3);
  Add(Twice(4));
  Add(Twice(Twice(1)));
  Outer := Acc;
end;

function Max3(A, B, C: Integer): Integer;
begin
  if A > B then
    if A > C then Max3 := A else Max3 := C
  else if B > C then Max3 := B
  else Max3 := C;
end;

function Clamp(V, Lo, Hi: Integer): Integer;
begin
  if V < Lo then Clamp := Lo else if V > Hi then Clamp := Hi else Clamp := V;
end;

function Describe2(C: TColors): string;
var
  K: TColor;
  T: string;
begin
  T := '';
  for K := Red to Yellow do
    if K in C then
    begin
      if T <> '' then T := T + '+';
      T := T + ColorNames[K];
    end;
  if T = '' then T := 'none';
  Describe2 := T;
end;

begin
  P.X := 5; P.Y := 7;
  Item := Default;
  R := Mix(200, 1000, 'A', True, 0.25, 'hello', -50, -7, P, P, 1000001, Blue);
  WriteLn('mix = ', R:0:3, ' P = (', P.X, ',', P.Y, ')');
  R := Mix(0, 0, #0, False, 1.5, '', MaxInt, 127, Origin, P, -4, Red);
  WriteLn('mix = ', R:0:3, ' P = (', P.X, ',', P.Y, ')');
  Describe(Item);
  Describe(Item);
  Other := Item;
  Restock(Other, 7, 1.2);
  Describe(Other);
  Restock(Other, 500, 0.5);
  Describe(Other);
  Describe(Default);
  WriteLn('equal names: ', Item.Name = Other.Name, ' qty diff ', Item.Qty - Other.Qty);
  for I := 1 to 5 do Write(Counter, ' ');
  WriteLn;
  for I := 1 to 4 do Write(RunningAverage(I * I):0:3, ' ');
  WriteLn;
  S := '';
  for I := 1 to 8 do S := S + NextLabel + ' ';
  WriteLn(S);
  WriteLn('total = ', Total(F1), ' ', Total(F2), ' ', Total(F3));
  WriteLn('outer = ', Outer(2, 3, '+'), ' ', Outer(2, 3, '-'), ' ', Outer(-1, 10, '+'));
  WriteLn('max3 = ', Max3(1, 2, 3), Max3(3, 2, 1), Max3(2, 3, 1), Max3(-5, -5, -6));
  WriteLn('clamp = ', Clamp(-5, 0, 10), ' ', Clamp(50, 0, 10), ' ', Clamp(Max3(4, Clamp(9, 0, 6), 2), 5, 5));
  WriteLn(Describe2([Red, Blue]), ' ', Describe2([]), ' ', Describe2([Green..Yellow]),
    ' ', Describe2([Succ(Red), Pred(Yellow)] - [Blue]));
  I := Clamp(Max3(Outer(1, 1, '+'), Counter * 2, Total(F3)), -Counter, Counter + 100);
  WriteLn('nested = ', I);
end.
