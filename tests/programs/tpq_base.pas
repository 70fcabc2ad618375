unit TpQ_Base;
{ Shared types of the calculator units. }

interface

const
  MaxDepth = 32;

type
  TNum = LongInt;
  TOp = (opAdd, opSub, opMul, opDiv, opMod, opNeg);
  TOpSet = set of TOp;

const
  OpChar: array[TOp] of Char = ('+', '-', '*', '/', '%', '~');
  Binary: TOpSet = [opAdd..opMod];

var
  Trace: Boolean;
  BaseInits: Integer;

function OpOf(c: Char; var op: TOp): Boolean;

implementation

function OpOf(c: Char; var op: TOp): Boolean;
var
  o: TOp;
begin
  OpOf := False;
  for o := Low(TOp) to High(TOp) do
    if OpChar[o] = c then
    begin
      op := o;
      OpOf := True;
      Exit;
    end;
end;

begin
  Trace := False;
  Inc(BaseInits);
end.
