program ovlmethods;
{ Overloaded methods: each body belongs to its own heading, and calls
  (with an object, from a sibling method, through WITH, INHERITED and
  the virtual method table) reach the overload their arguments select. }
uses ovlunit;

type
  TLoud = object(TCounter)
    procedure Tell(s: string); virtual;
    procedure Tell(a: integer); virtual;
    procedure Twice;
    procedure Clear(a: integer);
    procedure Clear;
  end;
  PCounter = ^TCounter;

procedure TLoud.Tell(a: integer);
begin
  writeln('LOUD ', a);
  inherited Tell(a * 10)
end;

procedure TLoud.Tell(s: string);
begin
  writeln('LOUD ', s);
  inherited Tell(s + '!')
end;

procedure TLoud.Twice;
begin
  Add(1);
  Add(2, 3);
  Add('4');
  Tell(n);
  Tell('twice')
end;

procedure TLoud.Clear(a: integer); begin n := a end;
procedure TLoud.Clear; begin n := 0 end;

{ Overloads with and without parameters, the one with parameters first. }
procedure Shout(a: integer); begin writeln('shout ', a) end;
procedure Shout; begin writeln('shout') end;
function Level(a: integer): integer; begin Level := a * 2 end;
function Level: integer; begin Level := 99 end;

procedure Show(var c: TCounter);
begin
  c.Tell(1);
  c.Tell('one')
end;

var
  a: TCounter;
  b: TLoud;
  p: PCounter;
begin
  a.Init(10);
  a.Add(5);
  a.Add(2, 3);
  a.Add('7');
  writeln(a.n);
  writeln(a.Name(-1), ', ', a.Name(1), ', ', a.Name('x'));
  a.Report;
  b.Init(0);
  b.Twice;
  b.Report;
  Show(a);
  Show(b);
  p := @b;
  p^.Tell(2);
  p^.Tell('two');
  with b do
  begin
    Add(100);
    Tell(n);
    Clear;
    writeln(n);
    Clear(5)
  end;
  writeln(b.n);
  b.Clear;
  writeln(b.n);
  Shout;
  Shout();
  Shout(3);
  writeln(Level, ' ', Level(), ' ', Level(4))
end.
