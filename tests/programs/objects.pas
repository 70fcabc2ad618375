program Objects;
{ Object types: fields and methods, inheritance, virtual methods called
  through base-type pointers, constructors and destructors with New and
  Dispose, inherited calls, static objects, methods that call each other. }
type
  PAnimal = ^TAnimal;
  TAnimal = object
    name: String[20];
    legs: Integer;
    constructor Init(const n: String; l: Integer);
    destructor Done; virtual;
    function Sound: String; virtual;
    function Describe: String;
    procedure Speak;
  end;

  PDog = ^TDog;
  TDog = object(TAnimal)
    tricks: Integer;
    constructor Init(const n: String; t: Integer);
    destructor Done; virtual;
    function Sound: String; virtual;
  end;

  PPuppy = ^TPuppy;
  TPuppy = object(TDog)
    function Sound: String; virtual;
  end;

  PBird = ^TBird;
  TBird = object(TAnimal)
    function Sound: String; virtual;
  end;

constructor TAnimal.Init(const n: String; l: Integer);
begin
  name := n;
  legs := l;
end;

destructor TAnimal.Done;
begin
  writeln('  ', name, ' leaves');
end;

function TAnimal.Sound: String;
begin
  Sound := '...';
end;

function TAnimal.Describe: String;
begin
  Describe := name + ' says ' + Sound;
end;

procedure TAnimal.Speak;
begin
  writeln(Describe, ' on ', legs, ' legs');
end;

constructor TDog.Init(const n: String; t: Integer);
begin
  inherited Init(n, 4);
  tricks := t;
end;

destructor TDog.Done;
begin
  writeln('  ', name, ' knew ', tricks, ' tricks');
  inherited Done;
end;

function TDog.Sound: String;
begin
  Sound := 'Woof';
end;

function TPuppy.Sound: String;
begin
  Sound := 'Yip (' + inherited Sound + ')';
end;

function TBird.Sound: String;
begin
  Sound := 'Tweet';
end;

var
  zoo: array[1..4] of PAnimal;
  i: Integer;
  generic: TAnimal;
  rex: TDog;
  d: PDog;

begin
  zoo[1] := New(PAnimal, Init('Thing', 6));
  zoo[2] := New(PDog, Init('Rex', 3));
  zoo[3] := New(PPuppy, Init('Bit', 1));
  zoo[4] := New(PBird, Init('Polly', 2));
  for i := 1 to 4 do
    zoo[i]^.Speak;
  writeln('puppy tricks: ', PDog(zoo[3])^.tricks);
  writeln('disposing');
  for i := 4 downto 1 do
    Dispose(zoo[i], Done);

  New(d, Init('Fido', 2));
  d^.Speak;
  Dispose(d, Done);

  generic.Init('Static', 0);
  generic.Speak;
  rex.Init('Max', 7);
  rex.Speak;
  writeln(rex.Describe, ' / ', rex.tricks);
  rex.legs := 3;
  rex.Speak;
  rex.Done;
end.
