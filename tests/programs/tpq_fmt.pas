unit TpQ_Fmt;
{ Formatting of numbers and stacks. }

interface

uses TpQ_Base, TpQ_Stack;

function Num(v: TNum; width: Integer): string;
function StackImage(const s: TStack): string;
procedure Report(const msg: string; v: TNum);

implementation

function Num(v: TNum; width: Integer): string;
var
  s: string;
  neg: Boolean;
  i, n: Integer;
begin
  neg := v < 0;
  Str(Abs(v), s);
  i := Length(s) - 2;
  n := 0;
  while i > 1 do
  begin
    Insert('''', s, i);
    Dec(i, 3);
    Inc(n);
  end;
  if neg then s := '-' + s;
  while Length(s) < width do s := ' ' + s;
  Num := s;
end;

function StackImage(const s: TStack): string;
var
  r: string;
  i: Integer;
begin
  r := '<';
  for i := 1 to s.Depth do
  begin
    if i > 1 then r := r + ' ';
    r := r + Num(s.Items[i], 0);
  end;
  StackImage := r + '>';
end;

procedure Report(const msg: string; v: TNum);
begin
  Inc(Errors);
  Writeln('  ** ', msg, ' (', Num(v, 0), ')');
end;

end.
