program ObjCommands;
{ Procedural values: functions that return a function (from a case, from a
  variable, from a nested routine), a fold over an array with a function
  parameter, a linked list of commands with procedure fields called
  through p^.run(v), and Assigned. }
type
  TOp = function(a, b: Real): Real;
  TProc = procedure(var x: Integer);
  TVec = array[0..3] of Real;
  PCmd = ^TCmd;
  TCmd = record
    name: String[8];
    run: TProc;
    next: PCmd;
  end;
function Plus(a, b: Real): Real; begin Plus := a + b; end;
function Times(a, b: Real): Real; begin Times := a * b; end;
function Pow(a, b: Real): Real; begin Pow := Exp(b * Ln(a)); end;
procedure Dbl(var x: Integer); begin x := x * 2; end;
procedure Inc3(var x: Integer); begin x := x + 3; end;
procedure Neg(var x: Integer); begin x := -x; end;
function Choose(c: Char): TOp;
begin
  case c of
    '+': Choose := Plus;
    '*': Choose := Times;
  else
    Choose := Pow;
  end;
end;
var
  last: TOp;

function Pick(c: Char): TOp;
begin
  case c of
    '+': Pick := Plus;
    '*': Pick := Times;
    '=': Pick := last;
  else
    Pick := nil;
  end;
end;

function Swap(c: Char): TOp;
  procedure Inner;
  begin
    Swap := Times;
  end;
begin
  Swap := Plus;
  if c = '*' then Inner;
end;

function Fold(op: TOp; const xs: TVec; start: Real): Real;
var i: Integer; acc: Real;
begin
  acc := start;
  for i := 0 to 3 do acc := op(acc, xs[i]);
  Fold := acc;
end;
var
  vec: TVec;
  head, c: PCmd;
  v: Integer;
  op: TOp;
  p: TProc;
procedure Add(const n: String; r: TProc);
var c: PCmd;
begin
  New(c); c^.name := n; c^.run := r; c^.next := head; head := c;
end;
begin
  op := Choose('+');
  write(op(2, 3):0:2, ' ');
  op := Choose('*');
  writeln(op(4, 2.5):0:2);
  vec[0] := 1.5; vec[1] := 2; vec[2] := 4; vec[3] := 0.5;
  writeln(Fold(Plus, vec, 0):0:3, ' ', Fold(Times, vec, 1):0:3, ' ', Fold(Choose('^'), vec, 2):0:3);
  head := nil;
  Add('neg', Neg); Add('inc3', Inc3); Add('dbl', Dbl);
  v := 5;
  c := head;
  while c <> nil do
  begin
    c^.run(v);
    write(c^.name, '->', v, ' ');
    c := c^.next;
  end;
  writeln;
  last := Times;
  op := Pick('='); write(op(3, 4):0:1, ' ');
  op := Pick('?'); write(Assigned(op), ' ');
  op := Swap('*'); write(op(3, 4):0:1, ' ');
  op := Swap('+'); writeln(op(3, 4):0:1);
  p := nil;
  writeln(Assigned(p));
  p := head^.next^.run;
  p(v);
  writeln(v, ' ', Assigned(p));
end.
