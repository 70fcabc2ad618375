program UnitCalc;
{ Postfix expressions evaluated with three units that use each other: the
  stack unit's implementation uses the formatting unit, whose interface
  uses the stack unit. The expected output is the second compiler's except
  for Val of a text without digits, whose error position is that of the
  first character (1), not one past the text. }

uses TpQ_Fmt, TpQ_Stack, TpQ_Base;

const
  NExpr = 9;
  Exprs: array[1..NExpr] of string[40] = (
    '1 2 + 3 *',
    '1000 1000 * 7 -',
    '17 5 % 17 5 / +',
    '5 ~ 3 *',
    '1 0 /',
    '+',
    '123456 789 *',
    '2 2 2 2 2 2 2 2 * * * * * * * 2 /',
    '9 x');

procedure Evaluate(const e: string);
var
  s: TStack;
  i, start: Integer;
  tok: string;
  v: TNum;
  code: Integer;
  op: TOp;
  ok: Boolean;
begin
  Clear(s);
  ok := True;
  i := 1;
  while ok and (i <= Length(e)) do
  begin
    while (i <= Length(e)) and (e[i] = ' ') do Inc(i);
    start := i;
    while (i <= Length(e)) and (e[i] <> ' ') do Inc(i);
    tok := Copy(e, start, i - start);
    if tok = '' then Break;
    if (Length(tok) = 1) and OpOf(tok[1], op) then
      ok := Apply(s, op)
    else
    begin
      Val(tok, v, code);
      if code <> 0 then
      begin
        Report('bad number ' + tok, code);
        ok := False;
      end
      else
        Push(s, v);
    end;
  end;
  if ok then
    Writeln(e, '':34 - Length(e), '= ', StackImage(s))
  else
    Writeln(e, '':34 - Length(e), '  failed');
end;

var
  k: Integer;
  t: TStack;

begin
  Writeln('base unit initialised ', BaseInits, ' time(s)');
  for k := 1 to NExpr do Evaluate(Exprs[k]);
  Writeln('errors: ', Errors);
  Trace := True;
  TpQ_Stack.Clear(t);
  Push(t, 40);
  Push(t, 2);
  if Apply(t, opAdd) then Writeln('traced: ', StackImage(t));
  Writeln(Num(-1234567, 12), Num(999, 6), Num(1000, 8));
  Writeln(OpChar[opMod], ' ', opMul in Binary, ' ', opNeg in Binary, ' ', MaxDepth);
end.
