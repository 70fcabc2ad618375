unit ShortUnit;
{ Interface routines whose bodies repeat only their names. }
interface

type
  PCounter = ^TCounter;
  TCounter = object
    Count, Step: integer;
    constructor Init(AStart, AStep: integer);
    procedure Advance(Times: integer);
    function Value: integer;
    function Describe(const Prefix: string): string; virtual;
  end;

function Twice(x: integer): integer;
procedure Swap(var a, b: integer);
function Greeting(const who: string; times: integer): string;

implementation

function Twice;
begin
  Twice := x * 2;
end;

procedure Swap;
var
  t: integer;
begin
  t := a;
  a := b;
  b := t;
end;

function Greeting;
var
  s: string;
  k: integer;
begin
  s := '';
  for k := 1 to times do s := s + 'hello ';
  Greeting := s + who;
end;

constructor TCounter.Init;
begin
  Count := AStart;
  Step := AStep;
end;

procedure TCounter.Advance;
var
  k: integer;
begin
  for k := 1 to Times do Count := Count + Step;
end;

function TCounter.Value;
begin
  Value := Count;
end;

function TCounter.Describe;
var
  s: string;
begin
  str(Count, s);
  Describe := Prefix + s;
end;

end.
