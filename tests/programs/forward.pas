program Forward;
{ Mutual recursion through forward declarations of a function and a
  procedure: a small recursive-descent evaluator of arithmetic expressions. }
var
  src: String;
  cur: Integer;

function IsOdd(n: Integer): Boolean; forward;

function IsEven(n: Integer): Boolean;
begin
  if n = 0 then IsEven := True else IsEven := IsOdd(n - 1);
end;

function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then IsOdd := False else IsOdd := IsEven(n - 1);
end;

function Expr: Integer; forward;

function Factor: Integer;
var
  v: Integer;
begin
  if src[cur] = '(' then
  begin
    cur := cur + 1;
    v := Expr;
    cur := cur + 1; { ')' }
  end
  else
  begin
    v := 0;
    while (cur <= Length(src)) and (src[cur] >= '0') and (src[cur] <= '9') do
    begin
      v := v * 10 + Ord(src[cur]) - Ord('0');
      cur := cur + 1;
    end;
  end;
  Factor := v;
end;

function Term: Integer;
var
  v: Integer;
begin
  v := Factor;
  while (cur <= Length(src)) and ((src[cur] = '*') or (src[cur] = '/')) do
  begin
    cur := cur + 1;
    if src[cur - 1] = '*' then v := v * Factor else v := v div Factor;
  end;
  Term := v;
end;

function Expr: Integer;
var
  v: Integer;
begin
  v := Term;
  while (cur <= Length(src)) and ((src[cur] = '+') or (src[cur] = '-')) do
  begin
    cur := cur + 1;
    if src[cur - 1] = '+' then v := v + Term else v := v - Term;
  end;
  Expr := v;
end;

procedure Eval(const s: String);
begin
  src := s;
  cur := 1;
  writeln(s, ' = ', Expr);
end;

begin
  writeln(IsEven(10), ' ', IsOdd(7), ' ', IsEven(7));
  Eval('1+2*3');
  Eval('(1+2)*3');
  Eval('100/7-2*(3+4)');
  Eval('((((5))))');
  Eval('2*3*4-10/2+1');
end.
