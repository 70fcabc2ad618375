program Calc;
{ A small calculator: tokenizes arithmetic expressions read from
  standard input and evaluates them by recursive descent. }

type
  TTokenKind = (tkNumber, tkPlus, tkMinus, tkStar, tkSlash, tkLParen,
                tkRParen, tkIdent, tkCaret, tkEnd, tkError);
  TToken = record
    Kind: TTokenKind;
    Value: Real;
    Name: string[16];
  end;

const
  KindNames: array[TTokenKind] of string[8] =
    ('number', 'plus', 'minus', 'star', 'slash', 'lparen',
     'rparen', 'ident', 'caret', 'end', 'error');


var
  Src: string;
  P: Integer;
  Tok: TToken;
  Failed: Boolean;
  ErrMsg: string;
  Vars: array['a'..'z'] of Real;
  LineNo: Integer;

procedure Fail(const Msg: string);
begin
  if not Failed then
  begin
    Failed := True;
    ErrMsg := Msg;
  end;
end;

procedure NextToken;
var
  Start, Code: Integer;
  NumText: string;
begin
  while (P <= Length(Src)) and (Src[P] = ' ') do
    Inc(P);
  if P > Length(Src) then
  begin
    Tok.Kind := tkEnd;
    Exit;
  end;
  case Src[P] of
    '0'..'9', '.':
      begin
        Start := P;
        while (P <= Length(Src)) and ((Src[P] in ['0'..'9']) or (Src[P] = '.')) do
          Inc(P);
        NumText := Copy(Src, Start, P - Start);
        Val(NumText, Tok.Value, Code);
        if Code <> 0 then
        begin
          Tok.Kind := tkError;
          Fail('bad number "' + NumText + '"');
        end
        else
          Tok.Kind := tkNumber;
        Exit;
      end;
    'a'..'z', 'A'..'Z':
      begin
        Tok.Name := '';
        while (P <= Length(Src)) and (UpCase(Src[P]) in ['A'..'Z']) do
        begin
          Tok.Name := Tok.Name + LowerCase(Src[P]);
          Inc(P);
        end;
        Tok.Kind := tkIdent;
        Exit;
      end;
    '+': Tok.Kind := tkPlus;
    '-': Tok.Kind := tkMinus;
    '*': Tok.Kind := tkStar;
    '/': Tok.Kind := tkSlash;
    '(': Tok.Kind := tkLParen;
    ')': Tok.Kind := tkRParen;
    '^': Tok.Kind := tkCaret;
  else
    Tok.Kind := tkError;
    Fail('unexpected character ''' + Src[P] + '''');
  end;
  Inc(P);
end;

function Expr: Real; forward;
function Operand: Real; forward;

function Power(B: Real; E: Integer): Real;
var
  R: Real;
  i: Integer;
begin
  R := 1;
  for i := 1 to Abs(E) do
    R := R * B;
  if E < 0 then
    R := 1 / R;
  Power := R;
end;

function Factor: Real;
var
  V: Real;
begin
  Factor := 0;
  case Tok.Kind of
    tkNumber:
      begin
        V := Tok.Value;
        NextToken;
      end;
    tkIdent:
      begin
        if Length(Tok.Name) <> 1 then
        begin
          Fail('unknown name ' + Tok.Name);
          Exit;
        end;
        V := Vars[Tok.Name[1]];
        NextToken;
      end;
    tkMinus:
      begin
        NextToken;
        V := -Operand;
      end;
    tkLParen:
      begin
        NextToken;
        V := Expr;
        if Tok.Kind <> tkRParen then
          Fail(') expected, found ' + KindNames[Tok.Kind])
        else
          NextToken;
      end;
  else
    Fail('operand expected, found ' + KindNames[Tok.Kind]);
    Exit;
  end;
  if Tok.Kind = tkCaret then
  begin
    NextToken;
    if Tok.Kind <> tkNumber then
      Fail('exponent expected')
    else
    begin
      V := Power(V, Trunc(Tok.Value));
      NextToken;
    end;
  end;
  Factor := V;
end;

function Operand: Real;
begin
  Operand := Factor;
end;

function Term: Real;
var
  V, D: Real;
  Op: TTokenKind;
begin
  V := Factor;
  while (Tok.Kind in [tkStar, tkSlash]) and not Failed do
  begin
    Op := Tok.Kind;
    NextToken;
    D := Factor;
    if Op = tkStar then
      V := V * D
    else if D = 0 then
      Fail('division by zero')
    else
      V := V / D;
  end;
  Term := V;
end;

function Expr: Real;
var
  V: Real;
begin
  V := Term;
  while (Tok.Kind in [tkPlus, tkMinus]) and not Failed do
    if Tok.Kind = tkPlus then
    begin
      NextToken;
      V := V + Term;
    end
    else
    begin
      NextToken;
      V := V - Term;
    end;
  Expr := V;
end;

procedure Process(const Line: string);
var
  Target: Char;
  R: Real;
  S: string;
  Eq: Integer;
begin
  Failed := False;
  Target := ' ';
  Eq := Pos('=', Line);
  if Eq > 0 then
  begin
    S := Copy(Line, 1, Eq - 1);
    while (Length(S) > 0) and (S[Length(S)] = ' ') do
      Delete(S, Length(S), 1);
    if (Length(S) = 1) and (S[1] in ['a'..'z']) then
      Target := S[1]
    else
    begin
      WriteLn(LineNo:3, ': error: bad assignment target');
      Exit;
    end;
    Src := Copy(Line, Eq + 1, 255);
  end
  else
    Src := Line;
  P := 1;
  NextToken;
  R := Expr;
  if not Failed and (Tok.Kind <> tkEnd) then
    Fail('end expected, found ' + KindNames[Tok.Kind]);
  if Failed then
    WriteLn(LineNo:3, ': error: ', ErrMsg)
  else
  begin
    if Target <> ' ' then
    begin
      Vars[Target] := R;
      Write(LineNo:3, ': ', Target, ' := ');
    end
    else
      Write(LineNo:3, ': ');
    if Frac(R) = 0 then
      WriteLn(Trunc(R))
    else
      WriteLn(R:0:4);
  end;
end;

var
  Line: string;
  c: Char;
begin
  for c := 'a' to 'z' do
    Vars[c] := 0;
  LineNo := 0;
  while not Eof do
  begin
    ReadLn(Line);
    Inc(LineNo);
    if (Line = '') or (Line[1] = '#') then
      Continue;
    if Line = 'quit' then
      Break;
    Process(Line);
  end;
  WriteLn('Variables set:');
  for c := 'a' to 'z' do
    if Vars[c] <> 0 then
      WriteLn('  ', c, ' = ', Vars[c]:10:3);
end.
