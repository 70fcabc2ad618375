program tp_constbool;
{ Constants declared from boolean and enumerated expressions keep their
  type: they are written as booleans, negated logically, and serve as
  elements, indexes and case labels of their enumeration. }
uses cbunit;
type
  TColor = (Red, Green, Blue, Violet);
const
  Max = 10;
  Debug = False;
  Verbose = not Debug;
  Big = Max > 5;
  Both = (Max > 5) and (Max < 20);
  Either = (Max < 5) or Debug;
  Flip = True xor Big;
  Fav = Blue;
  After = Succ(Red);
  Last = High(TColor);
  Names: array[TColor] of string[6] = ('red', 'green', 'blue', 'violet');
var
  C: TColor;
  B: Boolean;
  Seen: set of TColor;
  Count: array[TColor] of Integer;
begin
  WriteLn(Debug, ' ', Verbose, ' ', Big, ' ', Both, ' ', Either, ' ', Flip);
  WriteLn(not Big, ' ', not Verbose, ' ', Big and Verbose, ' ', Ord(Both), ' ', Ord(not Debug));
  B := not Verbose; WriteLn(B);
  if Verbose and not Debug then WriteLn('verbose');
  if not Big then WriteLn('wrong') else WriteLn('big');
  WriteLn(Names[Fav], ' ', Names[After], ' ', Names[Last], ' ', Ord(Fav), ' ', Ord(Last));
  Seen := [Fav, After];
  FillChar(Count, SizeOf(Count), 0);
  for C := Red to Last do
  begin
    if C in Seen then Inc(Count[C], 2);
    case C of
      Fav: Write('fav ');
      After: Write('after ');
    else Write(Names[C], ' ');
    end;
  end;
  WriteLn;
  for C := After to Fav do Write(Count[C]);
  WriteLn;
  C := Fav; WriteLn(C = Blue, ' ', C > After, ' ', Pred(Fav) = Green);
  WriteLn(UnitReady, ' ', not UnitReady, ' ', UnitWide, ' ', Ord(UnitPick), ' ', UnitPick = Medium);
end.
