program Zoo;
{ An animal hierarchy three levels deep with private fields, a template
  method in the base object calling virtual methods, static methods
  hidden in descendants, and a keeper object holding an array of
  pointers to animals. }

type
  PAnimal = ^TAnimal;
  TAnimal = object
  private
    FName: string[12];
    FAge: Integer;
  public
    constructor Init(const aName: string; anAge: Integer);
    destructor Done; virtual;
    function Sound: string; virtual;
    function Legs: Integer; virtual;
    function Kind: string; virtual;
    function Food: string; virtual;
    procedure Speak;
    function Title: string;
    procedure Birthday;
  end;

  PMammal = ^TMammal;
  TMammal = object(TAnimal)
    Fur: string[10];
    constructor Init(const aName: string; anAge: Integer; const aFur: string);
    function Legs: Integer; virtual;
    function Kind: string; virtual;
  end;

  PDog = ^TDog;
  TDog = object(TMammal)
    Tricks: Integer;
    constructor Init(const aName: string; anAge, nTricks: Integer);
    function Sound: string; virtual;
    function Food: string; virtual;
    function Title: string;   { static, hides TAnimal.Title }
  end;

  PCat = ^TCat;
  TCat = object(TMammal)
    function Sound: string; virtual;
    function Food: string; virtual;
  end;

  PBird = ^TBird;
  TBird = object(TAnimal)
    CanFly: Boolean;
    constructor Init(const aName: string; anAge: Integer; fly: Boolean);
    function Legs: Integer; virtual;
    function Kind: string; virtual;
    function Sound: string; virtual;
  end;

  PParrot = ^TParrot;
  TParrot = object(TBird)
    Words: string[30];
    constructor Init(const aName: string; anAge: Integer; const w: string);
    function Sound: string; virtual;
    destructor Done; virtual;
  end;

  TKeeper = object
    Count: Integer;
    Cages: array[1..8] of PAnimal;
    procedure Init;
    procedure Add(a: PAnimal);
    procedure Feed;
    function TotalLegs: Integer;
    procedure Done;
  end;

var
  Freed: Integer;

constructor TAnimal.Init(const aName: string; anAge: Integer);
begin
  FName := aName;
  FAge := anAge;
end;

destructor TAnimal.Done;
begin
  Inc(Freed);
end;

function TAnimal.Sound: string; begin Sound := '...'; end;
function TAnimal.Legs: Integer; begin Legs := 0; end;
function TAnimal.Kind: string; begin Kind := 'animal'; end;
function TAnimal.Food: string; begin Food := 'anything'; end;

procedure TAnimal.Speak;
begin
  Writeln(Title, ' the ', Kind, ' (', FAge, ', ', Legs, ' legs) says ', Sound);
end;

function TAnimal.Title: string;
begin
  Title := FName;
end;

procedure TAnimal.Birthday;
begin
  Inc(FAge);
end;

constructor TMammal.Init(const aName: string; anAge: Integer; const aFur: string);
begin
  inherited Init(aName, anAge);
  Fur := aFur;
end;

function TMammal.Legs: Integer; begin Legs := 4; end;
function TMammal.Kind: string; begin Kind := Fur + ' mammal'; end;

constructor TDog.Init(const aName: string; anAge, nTricks: Integer);
begin
  inherited Init(aName, anAge, 'brown');
  Tricks := nTricks;
end;

function TDog.Sound: string;
var
  s: string;
  i: Integer;
begin
  s := 'Woof';
  for i := 2 to Tricks do s := s + '-woof';
  Sound := s + '!';
end;

function TDog.Food: string; begin Food := 'bones'; end;

function TDog.Title: string;
begin
  Title := 'Sir ' + inherited Title;
end;

function TCat.Sound: string; begin Sound := 'Miaow'; end;
function TCat.Food: string; begin Food := 'fish'; end;

constructor TBird.Init(const aName: string; anAge: Integer; fly: Boolean);
begin
  TAnimal.Init(aName, anAge);
  CanFly := fly;
end;

function TBird.Legs: Integer; begin Legs := 2; end;

function TBird.Kind: string;
begin
  if CanFly then Kind := 'bird' else Kind := 'flightless bird';
end;

function TBird.Sound: string; begin Sound := 'Tweet'; end;

constructor TParrot.Init(const aName: string; anAge: Integer; const w: string);
begin
  inherited Init(aName, anAge, True);
  Words := w;
end;

function TParrot.Sound: string;
begin
  Sound := '"' + Words + '" ' + inherited Sound;
end;

destructor TParrot.Done;
begin
  Writeln('  ', FName, ' says goodbye');
  inherited Done;
end;

procedure TKeeper.Init;
begin
  Count := 0;
end;

procedure TKeeper.Add(a: PAnimal);
begin
  Inc(Count);
  Cages[Count] := a;
end;

procedure TKeeper.Feed;
var
  i: Integer;
begin
  for i := 1 to Count do
    with Cages[i]^ do
      Writeln('  feeding ', Title, ' with ', Food);
end;

function TKeeper.TotalLegs: Integer;
var
  i, n: Integer;
begin
  n := 0;
  for i := 1 to Count do Inc(n, Cages[i]^.Legs);
  TotalLegs := n;
end;

procedure TKeeper.Done;
var
  i: Integer;
begin
  for i := Count downto 1 do Dispose(Cages[i], Done);
  Count := 0;
end;

var
  K: TKeeper;
  D: PDog;
  i: Integer;

begin
  Freed := 0;
  K.Init;
  D := New(PDog, Init('Rex', 3, 3));
  K.Add(D);
  K.Add(New(PCat, Init('Tom', 5, 'grey')));
  K.Add(New(PBird, Init('Kiwi', 1, False)));
  K.Add(New(PParrot, Init('Polly', 12, 'Hello sailor')));
  K.Add(New(PMammal, Init('Generic', 0, 'no')));
  for i := 1 to K.Count do K.Cages[i]^.Speak;
  Writeln('direct title: ', D^.Title, ' / through the base: ', K.Cages[1]^.Title);
  K.Feed;
  for i := 1 to K.Count do
    if Odd(i) then K.Cages[i]^.Birthday;
  K.Cages[1]^.Speak;
  K.Cages[3]^.Speak;
  Writeln('legs in the zoo: ', K.TotalLegs);
  K.Done;
  Writeln('freed ', Freed);
end.
