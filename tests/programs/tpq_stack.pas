unit TpQ_Stack;
{ The value stack; its error messages are formatted by TpQ_Fmt, which in
  turn uses this unit in its interface. }

interface

uses TpQ_Base;

type
  TStack = record
    Depth: Integer;
    Items: array[1..MaxDepth] of TNum;
  end;

var
  Errors: Integer;

procedure Clear(var s: TStack);
procedure Push(var s: TStack; v: TNum);
function Pop(var s: TStack): TNum;
function Apply(var s: TStack; op: TOp): Boolean;

implementation

uses TpQ_Fmt;

procedure Clear(var s: TStack);
begin
  s.Depth := 0;
end;

procedure Push(var s: TStack; v: TNum);
begin
  if s.Depth = MaxDepth then
  begin
    Report('overflow', v);
    Exit;
  end;
  Inc(s.Depth);
  s.Items[s.Depth] := v;
  if Trace then Writeln('    push ', Num(v, 0));
end;

function Pop(var s: TStack): TNum;
begin
  if s.Depth = 0 then
  begin
    Report('underflow', 0);
    Pop := 0;
  end
  else
  begin
    Pop := s.Items[s.Depth];
    Dec(s.Depth);
  end;
end;

function Apply(var s: TStack; op: TOp): Boolean;
var
  a, b: TNum;
begin
  Apply := False;
  if op in Binary then
  begin
    if s.Depth < 2 then
    begin
      Report('missing operand for ' + OpChar[op], s.Depth);
      Exit;
    end;
    b := Pop(s);
    a := Pop(s);
    case op of
      opAdd: Push(s, a + b);
      opSub: Push(s, a - b);
      opMul: Push(s, a * b);
      opDiv, opMod:
        if b = 0 then
        begin
          Report('division by zero', a);
          Exit;
        end
        else if op = opDiv then Push(s, a div b)
        else Push(s, a mod b);
    end;
  end
  else
    Push(s, -Pop(s));
  Apply := True;
end;

end.
