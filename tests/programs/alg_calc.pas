program AlgCalc;
{$IFDEF FPC}{$R-}{$Q-}{$ENDIF}
{ A recursive-descent calculator that compiles expressions to code for a
  small stack machine, then runs the code; variables a..z, functions,
  comparison and logical operators, and error reporting. }
const
  MaxCode = 200;
type
  TOp = (opPush, opLoad, opStore, opAdd, opSub, opMul, opDiv, opMod, opNeg,
         opLess, opGreater, opEqual, opAnd, opOr, opNot, opAbs, opMax, opMin, opPow, opHalt);
  TInstr = record
    Op: TOp;
    Arg: LongInt;
  end;
var
  Code: array[1..MaxCode] of TInstr;
  NCode: Integer;
  Src: string;
  P: Integer;
  Ch: Char;
  Failed: Boolean;
  ErrMsg: string;
  Vars: array['a'..'z'] of LongInt;

procedure Fail(const Msg: string);
begin
  if not Failed then
  begin
    Failed := True;
    ErrMsg := Msg;
  end;
end;

procedure NextCh;
begin
  Inc(P);
  if P <= Length(Src) then Ch := Src[P] else Ch := #0;
end;

procedure SkipBlanks;
begin
  while Ch = ' ' do NextCh;
end;

procedure Emit(Op: TOp; Arg: LongInt);
begin
  if NCode >= MaxCode then
  begin
    Fail('code too long');
    Exit;
  end;
  Inc(NCode);
  Code[NCode].Op := Op;
  Code[NCode].Arg := Arg;
end;

procedure Expression; forward;

procedure Factor;
var
  V: LongInt;
  Name: string;
  Fn: TOp;
  Args: Integer;
begin
  SkipBlanks;
  case Ch of
    '0'..'9':
      begin
        V := 0;
        while Ch in ['0'..'9'] do
        begin
          V := V * 10 + Ord(Ch) - Ord('0');
          NextCh;
        end;
        Emit(opPush, V);
      end;
    'a'..'z':
      begin
        Name := '';
        while Ch in ['a'..'z'] do
        begin
          Name := Name + Ch;
          NextCh;
        end;
        SkipBlanks;
        if Length(Name) = 1 then
        begin
          if Ch = '=' then
          begin
            NextCh;
            if Ch = '=' then
            begin
              { a comparison: load and let Comparison see '==' }
              Dec(P); Ch := '=';
              Emit(opLoad, Ord(Name[1]));
            end
            else
            begin
              Expression;
              Emit(opStore, Ord(Name[1]));
              Emit(opLoad, Ord(Name[1]));
            end;
          end
          else
            Emit(opLoad, Ord(Name[1]));
        end
        else
        begin
          if Name = 'abs' then begin Fn := opAbs; Args := 1; end
          else if Name = 'max' then begin Fn := opMax; Args := 2; end
          else if Name = 'min' then begin Fn := opMin; Args := 2; end
          else if Name = 'pow' then begin Fn := opPow; Args := 2; end
          else
          begin
            Fail('unknown function ' + Name);
            Exit;
          end;
          if Ch <> '(' then begin Fail('( expected'); Exit; end;
          NextCh;
          Expression;
          while Args > 1 do
          begin
            SkipBlanks;
            if Ch <> ',' then begin Fail(', expected'); Exit; end;
            NextCh;
            Expression;
            Dec(Args);
          end;
          SkipBlanks;
          if Ch <> ')' then begin Fail(') expected'); Exit; end;
          NextCh;
          Emit(Fn, 0);
        end;
      end;
    '(':
      begin
        NextCh;
        Expression;
        SkipBlanks;
        if Ch = ')' then NextCh else Fail(') expected');
      end;
    '-':
      begin
        NextCh;
        Factor;
        Emit(opNeg, 0);
      end;
    '!':
      begin
        NextCh;
        Factor;
        Emit(opNot, 0);
      end;
  else
    Fail('unexpected ' + Ch);
  end;
end;

procedure Term;
var
  Op: Char;
begin
  Factor;
  SkipBlanks;
  while (Ch in ['*', '/', '%']) and not Failed do
  begin
    Op := Ch;
    NextCh;
    Factor;
    case Op of
      '*': Emit(opMul, 0);
      '/': Emit(opDiv, 0);
      '%': Emit(opMod, 0);
    end;
    SkipBlanks;
  end;
end;

procedure Sum;
var
  Op: Char;
begin
  Term;
  SkipBlanks;
  while (Ch in ['+', '-']) and not Failed do
  begin
    Op := Ch;
    NextCh;
    Term;
    if Op = '+' then Emit(opAdd, 0) else Emit(opSub, 0);
    SkipBlanks;
  end;
end;

procedure Comparison;
begin
  Sum;
  SkipBlanks;
  while (Ch in ['<', '>', '=']) and not Failed do
    case Ch of
      '<': begin NextCh; Sum; Emit(opLess, 0); SkipBlanks; end;
      '>': begin NextCh; Sum; Emit(opGreater, 0); SkipBlanks; end;
      '=': begin NextCh; if Ch = '=' then NextCh; Sum; Emit(opEqual, 0); SkipBlanks; end;
    end;
end;

procedure Expression;
var
  Op: Char;
begin
  Comparison;
  SkipBlanks;
  while (Ch in ['&', '|']) and not Failed do
  begin
    Op := Ch;
    NextCh;
    Comparison;
    if Op = '&' then Emit(opAnd, 0) else Emit(opOr, 0);
    SkipBlanks;
  end;
end;

function Run(var Res: LongInt): Boolean;
var
  Stack: array[1..64] of LongInt;
  SP, PC, K: Integer;
  A, B: LongInt;
begin
  SP := 0; PC := 1;
  Run := False;
  while PC <= NCode do
  begin
    with Code[PC] do
    begin
      if Op in [opAdd..opMod, opLess..opOr, opMax, opMin, opPow] then
      begin
        if SP < 2 then Exit;
        B := Stack[SP]; Dec(SP); A := Stack[SP];
        case Op of
          opAdd: Stack[SP] := A + B;
          opSub: Stack[SP] := A - B;
          opMul: Stack[SP] := A * B;
          opDiv, opMod:
            begin
              if B = 0 then
              begin
                Fail('division by zero');
                Exit;
              end;
              if Op = opDiv then Stack[SP] := A div B else Stack[SP] := A mod B;
            end;
          opLess: Stack[SP] := Ord(A < B);
          opGreater: Stack[SP] := Ord(A > B);
          opEqual: Stack[SP] := Ord(A = B);
          opAnd: Stack[SP] := Ord((A <> 0) and (B <> 0));
          opOr: Stack[SP] := Ord((A <> 0) or (B <> 0));
          opMax: if B > A then Stack[SP] := B;
          opMin: if B < A then Stack[SP] := B;
          opPow:
            begin
              Stack[SP] := 1;
              for K := 1 to B do Stack[SP] := Stack[SP] * A;
            end;
        end;
      end
      else
        case Op of
          opPush: begin Inc(SP); Stack[SP] := Arg; end;
          opLoad: begin Inc(SP); Stack[SP] := Vars[Chr(Arg)]; end;
          opStore: begin Vars[Chr(Arg)] := Stack[SP]; Dec(SP); end;
          opNeg: Stack[SP] := -Stack[SP];
          opNot: Stack[SP] := Ord(Stack[SP] = 0);
          opAbs: Stack[SP] := Abs(Stack[SP]);
          opHalt: PC := NCode;
        end;
    end;
    Inc(PC);
  end;
  if SP <> 1 then Exit;
  Res := Stack[1];
  Run := True;
end;

procedure Calc(const S: string);
var
  R: LongInt;
begin
  Src := S;
  P := 0;
  NCode := 0;
  Failed := False;
  NextCh;
  Expression;
  SkipBlanks;
  if (Ch <> #0) and not Failed then Fail('junk at ' + Copy(Src, P, 5));
  if not Failed then Emit(opHalt, 0);
  Write(S, ' => ');
  if Failed then
    WriteLn('error: ', ErrMsg)
  else if Run(R) then
    WriteLn(R, '   (', NCode, ' instructions)')
  else
    WriteLn('error: ', ErrMsg);
end;

var
  C: Char;
begin
  for C := 'a' to 'z' do Vars[C] := 0;
  Calc('1 + 2 * 3');
  Calc('(1 + 2) * 3');
  Calc('100 / 7 % 4 - -3');
  Calc('x = 6 * 7');
  Calc('y = x - 50');
  Calc('x * y + abs(y) * 1000');
  Calc('max(x, y) - min(x, pow(2, 10))');
  Calc('pow(3, 19) + pow(-2, 31)');
  Calc('x < y | y < x & !(x == y)');
  Calc('x > y');
  Calc('y > x');
  Calc('((((((((((1))))))))))+((((2))))*(((3)))');
  Calc('n = 10');
  Calc('n * (n + 1) * (2 * n + 1) / 6');
  Calc('1 / (x - 42)');
  Calc('2 + * 3');
  Calc('foo(3)');
  Calc('(1 + 2');
  Calc('3 4');
  Calc('max(1 2)');
  Calc('-2147483647 - 1');
  Calc('2147483647 + 1');
  Calc('-7 / 2 + -7 % 2 * 100');
end.
