program ObjNestRes;
{ Routines nested in functions and methods: a nested routine sets the
  result of the function around it (one and two levels out, for ordinal,
  real, enumeration and string results), and two methods of one object
  each have a nested routine, a label and a typed constant of the same
  names. }
type
  TColor = (Red, Green, Blue);

  TCounter = object
    base: Integer;
    function Calc(n: Integer): Integer;
    function Name: String;
    procedure Walk(n: Integer);
    procedure Skip(n: Integer);
  end;

function Find(const s: String; c: Char): Integer;
var
  i: Integer;
  found: Boolean;

  procedure Check(k: Integer);
  begin
    if (s[k] = c) and not found then
    begin
      Find := k;
      found := True;
    end;
  end;

begin
  Find := -1;
  found := False;
  for i := 1 to Length(s) do Check(i);
end;

function Classify(n: Integer): String;

  procedure Say(const t: String);
  begin
    Classify := t + '!';
  end;

begin
  if n < 0 then Say('negative') else if n = 0 then Say('zero') else Say('positive');
end;

function Deep(n: Integer): Real;
var
  scale: Real;

  function Level2(k: Integer): Integer;

    procedure Level3;
    begin
      Deep := k * scale;
      Level2 := k + 1;
    end;

  begin
    Level2 := 0;
    if k > 2 then Level3;
  end;

begin
  scale := 1.5;
  Deep := 0;
  writeln('level2 gives ', Level2(n));
end;

function Pick(n: Integer): TColor;

  procedure SetIt(x: TColor);
  begin
    Pick := x;
  end;

begin
  Pick := Red;
  if n > 5 then SetIt(Blue) else if n > 2 then SetIt(Green);
end;

function Sum(n: Integer): LongInt;
var
  acc: LongInt;

  procedure Add(k: Integer);
  begin
    acc := acc + k;
    if k < n then Add(k + 1) else Sum := acc;
  end;

begin
  acc := 0;
  Add(1);
end;

function TCounter.Calc(n: Integer): Integer;

  procedure Inner;
  begin
    Calc := n * base;
  end;

begin
  Calc := 0;
  if n > 0 then Inner;
end;

function TCounter.Name: String;

  procedure Inner;
  begin
    Name := 'counter';
  end;

begin
  Inner;
end;

procedure TCounter.Walk(n: Integer);
label
  done;
const
  step: Integer = 2;
var
  i: Integer;
begin
  i := 0;
  while True do
  begin
    i := i + step;
    if i >= n then goto done;
  end;
done:
  writeln('walk ', i);
end;

procedure TCounter.Skip(n: Integer);
label
  done;
const
  step: Integer = 3;
var
  i: Integer;
begin
  i := 0;
  repeat
    i := i + step;
    if i > n then goto done;
  until False;
done:
  writeln('skip ', i);
end;

var
  o: TCounter;

begin
  writeln(Find('hello', 'l'), ' ', Find('hello', 'z'));
  writeln(Classify(-3), ' ', Classify(0), ' ', Classify(8));
  writeln(Deep(4):0:2);
  writeln(Deep(1):0:2);
  writeln(Ord(Pick(1)), Ord(Pick(3)), Ord(Pick(9)));
  writeln(Sum(10), ' ', Sum(100));
  o.base := 7;
  writeln(o.Calc(3), ' ', o.Calc(0), ' ', o.Name);
  o.Walk(9);
  o.Skip(9);
end.
