unit us_lib;

interface

type
  TCounter = object
    N: Integer;
    constructor Init;
    procedure Add(d: Integer); virtual;
    function Show: string;
  end;

const
  Greeting: string[20] = 'shipped';

implementation

uses us_core;

constructor TCounter.Init;
begin
  N := 0;
end;

procedure TCounter.Add(d: Integer);
begin
  N := N + d;
end;

function TCounter.Show: string;
var
  s: string;
begin
  Str(N, s);
  Show := Bracket(s);
end;

begin
  writeln('init lib');
end.
