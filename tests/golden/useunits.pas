{ kvr -O- }
{ A program and the two units it uses, compiled in one run: label numbers go
  on from unit to unit to the program, the units' initialization routines are
  called before the program's own code, and the include files declare what
  each module defines and uses. }
program UseUnits;

uses UA, UB;

var
  I: Integer;

begin
  Bump(2);
  AddUp;
  I := Total + Limit + Count
end.
