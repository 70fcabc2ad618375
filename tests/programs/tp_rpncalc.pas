program RpnCalc;
{ A reverse Polish calculator: each input line is a list of numbers and
  operators; the stack is printed after each line.  Variables a..z can be
  stored with "=x" and recalled with "x". }

const
  StackMax = 16;

type
  TStack = record
    Top: Integer;
    Items: array[1..StackMax] of Real;
  end;

var
  S: TStack;
  Vars: array['a'..'z'] of Real;
  Line, Tok: string;
  LineNo, P: Integer;
  Failed: Boolean;

procedure Fail(const msg: string);
begin
  if not Failed then
    Writeln('  error: ', msg);
  Failed := True;
end;

procedure Push(x: Real);
begin
  if S.Top = StackMax then Fail('stack full')
  else
  begin
    Inc(S.Top);
    S.Items[S.Top] := x;
  end;
end;

function Pop: Real;
begin
  if S.Top = 0 then
  begin
    Fail('stack empty');
    Pop := 0;
  end
  else
  begin
    Pop := S.Items[S.Top];
    Dec(S.Top);
  end;
end;

function NextTok(var t: string): Boolean;
var
  start: Integer;
begin
  while (P <= Length(Line)) and (Line[P] = ' ') do Inc(P);
  start := P;
  while (P <= Length(Line)) and (Line[P] <> ' ') do Inc(P);
  t := Copy(Line, start, P - start);
  NextTok := t <> '';
end;

procedure Apply(const t: string);
var
  a, b: Real;
  code: Integer;
  n: LongInt;
  i: Integer;
begin
  if (Length(t) = 1) and (t[1] in ['+', '-', '*', '/', '^']) then
  begin
    b := Pop;
    a := Pop;
    if Failed then Exit;
    case t[1] of
      '+': Push(a + b);
      '-': Push(a - b);
      '*': Push(a * b);
      '/': if b = 0 then Fail('division by zero') else Push(a / b);
      '^':
        begin
          n := Round(b);
          b := 1;
          for i := 1 to n do b := b * a;
          Push(b);
        end;
    end;
  end
  else if t = 'dup' then
  begin
    a := Pop;
    Push(a);
    Push(a);
  end
  else if t = 'swap' then
  begin
    b := Pop;
    a := Pop;
    Push(b);
    Push(a);
  end
  else if t = 'drop' then
    a := Pop
  else if t = 'sqrt' then
  begin
    a := Pop;
    if a < 0 then Fail('negative root') else Push(Sqrt(a));
  end
  else if t = 'neg' then
    Push(-Pop)
  else if t = 'sum' then
  begin
    a := 0;
    while S.Top > 0 do a := a + Pop;
    Push(a);
  end
  else if (Length(t) = 2) and (t[1] = '=') and (t[2] in ['a'..'z']) then
    Vars[t[2]] := Pop
  else if (Length(t) = 1) and (t[1] in ['a'..'z']) then
    Push(Vars[t[1]])
  else
  begin
    Val(t, a, code);
    if code <> 0 then Fail('bad token "' + t + '"')
    else Push(a);
  end;
end;

procedure ShowStack;
var
  i: Integer;
begin
  Write('  [');
  for i := 1 to S.Top do
  begin
    if i > 1 then Write(' ');
    if Frac(S.Items[i]) = 0 then Write(Trunc(S.Items[i]))
    else Write(S.Items[i]:1:4);
  end;
  Writeln(']');
end;

var
  c: Char;

begin
  for c := 'a' to 'z' do Vars[c] := 0;
  S.Top := 0;
  LineNo := 0;
  while not Eof do
  begin
    Readln(Line);
    Inc(LineNo);
    Writeln(LineNo:2, '> ', Line);
    if Line = 'clear' then
    begin
      S.Top := 0;
      Continue;
    end;
    Failed := False;
    P := 1;
    while NextTok(Tok) and not Failed do
      Apply(Tok);
    if Failed then S.Top := 0;
    ShowStack;
  end;
  Write('variables:');
  for c := 'a' to 'z' do
    if Vars[c] <> 0 then Write(' ', c, '=', Vars[c]:0:2);
  Writeln;
end.
