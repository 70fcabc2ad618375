program BasicInt;
{ A tiny line-numbered BASIC: LET, PRINT, IF ... THEN line, GOTO, GOSUB,
  RETURN, END.  The program is read from standard input, sorted by line
  number and run.  Integer variables A..Z, expressions with + - * / MOD,
  comparisons and parentheses. }

const
  MaxLines = 60;
  MaxGosub = 10;
  MaxSteps = 5000;

type
  TLine = record
    Num: Integer;
    Text: string;
  end;

var
  Prog: array[1..MaxLines] of TLine;
  NLines: Integer;
  Vars: array['A'..'Z'] of LongInt;
  Stack: array[1..MaxGosub] of Integer;
  SP: Integer;
  Cur: string;
  Pos_: Integer;
  PC, Steps: Integer;
  Stop: Boolean;

procedure Error(const msg: string);
begin
  Writeln('error in line ', Prog[PC].Num, ': ', msg);
  Stop := True;
end;

procedure SkipBlanks;
begin
  while (Pos_ <= Length(Cur)) and (Cur[Pos_] = ' ') do Inc(Pos_);
end;

function Peek: Char;
begin
  SkipBlanks;
  if Pos_ <= Length(Cur) then Peek := Cur[Pos_] else Peek := #0;
end;

function Keyword(const k: string): Boolean;
begin
  SkipBlanks;
  if Copy(Cur, Pos_, Length(k)) = k then
  begin
    Keyword := True;
    Inc(Pos_, Length(k));
  end
  else
    Keyword := False;
end;

function Expr: LongInt; forward;

function Factor: LongInt;
var
  v: LongInt;
  c: Char;
begin
  c := Peek;
  case c of
    '0'..'9':
      begin
        v := 0;
        while (Pos_ <= Length(Cur)) and (Cur[Pos_] in ['0'..'9']) do
        begin
          v := v * 10 + Ord(Cur[Pos_]) - Ord('0');
          Inc(Pos_);
        end;
        Factor := v;
      end;
    'A'..'Z':
      begin
        Inc(Pos_);
        Factor := Vars[c];
      end;
    '(':
      begin
        Inc(Pos_);
        Factor := Expr;
        if Peek = ')' then Inc(Pos_) else Error('")" expected');
      end;
    '-':
      begin
        Inc(Pos_);
        Factor := -Factor;
      end;
  else
    Error('bad expression');
    Factor := 0;
  end;
end;

function Term: LongInt;
var
  v, r: LongInt;
begin
  v := Factor;
  repeat
    if Peek = '*' then begin Inc(Pos_); v := v * Factor; end
    else if Peek = '/' then
    begin
      Inc(Pos_);
      r := Factor;
      if r = 0 then begin Error('division by zero'); r := 1; end;
      v := v div r;
    end
    else if Keyword('MOD') then
    begin
      r := Factor;
      if r = 0 then begin Error('division by zero'); r := 1; end;
      v := v mod r;
    end
    else Break;
  until Stop;
  Term := v;
end;

function Sum: LongInt;
var
  v: LongInt;
begin
  v := Term;
  while not Stop and (Peek in ['+', '-']) do
    if Cur[Pos_] = '+' then begin Inc(Pos_); v := v + Term; end
    else begin Inc(Pos_); v := v - Term; end;
  Sum := v;
end;

function Expr: LongInt;
var
  a, b: LongInt;
begin
  a := Sum;
  if Keyword('<>') then begin b := Sum; Expr := Ord(a <> b); end
  else if Keyword('<=') then begin b := Sum; Expr := Ord(a <= b); end
  else if Keyword('>=') then begin b := Sum; Expr := Ord(a >= b); end
  else if Keyword('<') then begin b := Sum; Expr := Ord(a < b); end
  else if Keyword('>') then begin b := Sum; Expr := Ord(a > b); end
  else if Keyword('=') then begin b := Sum; Expr := Ord(a = b); end
  else Expr := a;
end;

function FindLine(n: LongInt): Integer;
var
  i: Integer;
begin
  for i := 1 to NLines do
    if Prog[i].Num = n then
    begin
      FindLine := i;
      Exit;
    end;
  FindLine := 0;
end;

procedure Jump(n: LongInt);
var
  k: Integer;
begin
  k := FindLine(n);
  if k = 0 then Error('no line ' + Chr(Ord('0') + n mod 10))
  else PC := k - 1;   { the main loop moves on by one }
end;

procedure Statement;
var
  v: Char;
  first: Boolean;
begin
  if Keyword('REM') then Exit;
  if Keyword('LET') then
  begin
    v := Peek;
    if not (v in ['A'..'Z']) then begin Error('variable expected'); Exit; end;
    Inc(Pos_);
    if not Keyword('=') then begin Error('"=" expected'); Exit; end;
    Vars[v] := Expr;
  end
  else if Keyword('PRINT') then
  begin
    first := True;
    repeat
      if not first then Inc(Pos_);
      first := False;
      if Peek = '"' then
      begin
        Inc(Pos_);
        while (Pos_ <= Length(Cur)) and (Cur[Pos_] <> '"') do
        begin
          Write(Cur[Pos_]);
          Inc(Pos_);
        end;
        Inc(Pos_);
      end
      else if Peek <> #0 then
        Write(Expr);
    until Stop or (Peek <> ';');
    Writeln;
  end
  else if Keyword('IF') then
  begin
    if Expr <> 0 then
    begin
      if Keyword('THEN') then Jump(Expr) else Error('THEN expected');
    end;
  end
  else if Keyword('GOTO') then
    Jump(Expr)
  else if Keyword('GOSUB') then
  begin
    if SP = MaxGosub then begin Error('GOSUB too deep'); Exit; end;
    Inc(SP);
    Stack[SP] := PC;
    Jump(Expr);
  end
  else if Keyword('RETURN') then
  begin
    if SP = 0 then begin Error('RETURN without GOSUB'); Exit; end;
    PC := Stack[SP];
    Dec(SP);
  end
  else if Keyword('END') then
    Stop := True
  else
    Error('unknown statement');
end;

procedure ReadProgram;
var
  s: string;
  n, code, i, j: Integer;
  t: TLine;
begin
  NLines := 0;
  while not Eof and (NLines < MaxLines) do
  begin
    Readln(s);
    i := Pos(' ', s);
    if i = 0 then Continue;
    Val(Copy(s, 1, i - 1), n, code);
    if code <> 0 then Continue;
    Inc(NLines);
    Prog[NLines].Num := n;
    Prog[NLines].Text := Copy(s, i + 1, 255);
  end;
  for i := 2 to NLines do
  begin
    t := Prog[i];
    j := i - 1;
    while (j > 0) and (Prog[j].Num > t.Num) do
    begin
      Prog[j + 1] := Prog[j];
      Dec(j);
    end;
    Prog[j + 1] := t;
  end;
end;

var
  ch: Char;

begin
  for ch := 'A' to 'Z' do Vars[ch] := 0;
  ReadProgram;
  Writeln(NLines, ' lines read');
  SP := 0;
  PC := 1;
  Steps := 0;
  Stop := False;
  while not Stop and (PC >= 1) and (PC <= NLines) do
  begin
    Cur := Prog[PC].Text;
    Pos_ := 1;
    Statement;
    Inc(PC);
    Inc(Steps);
    if Steps > MaxSteps then
    begin
      Writeln('too many steps');
      Stop := True;
    end;
  end;
  Writeln('done after ', Steps, ' steps');
end.
