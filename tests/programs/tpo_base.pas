unit TpO_Base;
{ The root of a small document model: elements with virtual rendering. }

interface

type
  PElement = ^TElement;
  TElement = object
    Next: PElement;
    Indent: Integer;
    constructor Init;
    destructor Done; virtual;
    function Render: string; virtual;
    function Kind: string; virtual;
    procedure Print;
  end;

  TVisitor = procedure(e: PElement);

const
  IndentStep: Integer = 2;

var
  Created, Destroyed: Integer;
  InitTrail: string;

procedure ForEach(first: PElement; v: TVisitor);
function Spaces(n: Integer): string;

implementation

constructor TElement.Init;
begin
  Next := nil;
  Indent := 0;
  Inc(Created);
end;

destructor TElement.Done;
begin
  Inc(Destroyed);
end;

function TElement.Render: string;
begin
  Render := '<' + Kind + '>';
end;

function TElement.Kind: string;
begin
  Kind := 'element';
end;

procedure TElement.Print;
begin
  Writeln(Spaces(Indent * IndentStep), Render);
end;

procedure ForEach(first: PElement; v: TVisitor);
begin
  while first <> nil do
  begin
    v(first);
    first := first^.Next;
  end;
end;

function Spaces(n: Integer): string;
var
  s: string;
begin
  s := '';
  while Length(s) < n do s := s + ' ';
  Spaces := s;
end;

begin
  InitTrail := InitTrail + 'base ';
end.
