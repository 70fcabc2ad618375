unit sbunit;
{$B+,T+}
{ a unit compiled with complete evaluation: its switches stay its own }
interface
var
  Calls: Integer;
function Probe(v: Boolean): Boolean;
function BothProbed(a, b: Boolean): Boolean;
implementation
function Probe(v: Boolean): Boolean;
begin
  Inc(Calls);
  Probe := v;
end;
function BothProbed(a, b: Boolean): Boolean;
begin
  BothProbed := Probe(a) and Probe(b);
end;
end.
