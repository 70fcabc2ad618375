unit ovlunit;
{ An object type with overloaded methods, virtual ones among them, whose
  bodies are written in another order than their headings. }
interface
type
  TCounter = object
    n: integer;
    constructor Init(start: integer);
    procedure Add(a: integer);
    procedure Add(a, b: integer);
    procedure Add(c: char);
    function Name(a: integer): string;
    function Name(c: char): string;
    procedure Tell(a: integer); virtual;
    procedure Tell(s: string); virtual;
    procedure Report;
  end;

implementation

function TCounter.Name(c: char): string; begin Name := 'char ' + c end;
procedure TCounter.Add(c: char); begin n := n + ord(c) - ord('0') end;
constructor TCounter.Init(start: integer); begin n := start end;
procedure TCounter.Add(a, b: integer); begin n := n + a * b end;
function TCounter.Name(a: integer): string;
begin
  if a < 0 then Name := 'negative' else Name := 'number'
end;
procedure TCounter.Tell(s: string); begin writeln('counter says ', s, ' at ', n) end;
procedure TCounter.Add(a: integer); begin n := n + a end;
procedure TCounter.Tell(a: integer); begin writeln('counter tells ', a, ' at ', n) end;
procedure TCounter.Report;
begin
  Tell(n);
  Tell('report');
  writeln(Name(n), ' / ', Name('r'))
end;

end.
