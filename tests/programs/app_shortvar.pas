program ShortVar;
{ Short strings (string[N]) passed to routines whose VAR parameter is a
  full string: the routine may make the text longer than the variable
  holds; the variable gets it cut to its own length and its neighbours
  stay intact. }
type
  TCode = string[4];
  TRec = record
    Tag: string[3];
    Count: Integer;
    Tail: string[6];
  end;
var
  code: TCode;
  guard: string[10];
  r: array[1..2] of TRec;
  i, n: Integer;
  line: string;

procedure Pad(var s: string; w: Integer);
begin
  while Length(s) < w do
    s := s + '*';
end;

function Grow(var s: string; const extra: string): Integer;
begin
  s := s + extra;
  Grow := Length(s);
end;

procedure Twice(var a, b: string);
begin
  a := a + a;
  b := b + b + b;
end;

begin
  guard := 'intact';
  code := 'ab';
  Pad(code, 8);
  WriteLn('[', code, '] ', Length(code), ' ', guard);
  code := 'xy';
  Insert('12345', code, 2);
  WriteLn('[', code, '] ', guard);
  Str(1234567, code);
  WriteLn('[', code, '] ', guard);
  Str(-98:6, code);
  WriteLn('[', code, '] ', guard);
  Str(2.5:0:3, code);
  WriteLn('[', code, '] ', guard);
  code := 'abcd';
  Delete(code, 2, 1);
  WriteLn('[', code, '] ', guard);
  for i := 1 to 2 do
  begin
    r[i].Tag := 'T';
    r[i].Count := i * 100;
    r[i].Tail := 'end';
  end;
  n := Grow(r[1].Tag, 'agged');
  WriteLn(n, ' [', r[1].Tag, '] ', r[1].Count, ' ', r[1].Tail, ' ', r[2].Tag);
  i := 2;
  Twice(r[i].Tag, r[i].Tail);
  WriteLn('[', r[2].Tag, '] ', r[2].Count, ' [', r[2].Tail, ']');
  line := 'full';
  n := Grow(line, ' strings are passed directly') + Grow(code, 'zz');
  WriteLn(line, ' ', code, ' ', n, ' ', guard);
end.
