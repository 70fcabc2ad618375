program UnitDoc;
{ A document built from objects declared in two units (the second unit's
  objects descend from the first's), with a third level declared here:
  lists whose items are paragraphs.  Visitors are procedural values
  passed to a routine of the first unit. }

uses TpO_Base, TpO_Text;

type
  PList = ^TList;
  TList = object(TPara)
    Items: PElement;
    Ordered: Boolean;
    constructor Init(const title: string; isOrdered: Boolean);
    destructor Done; virtual;
    procedure Add(const t: string);
    function Render: string; virtual;
    function Kind: string; virtual;
  end;

constructor TList.Init(const title: string; isOrdered: Boolean);
begin
  inherited Init(title);
  Items := nil;
  Ordered := isOrdered;
end;

destructor TList.Done;
var
  p, q: PElement;
begin
  p := Items;
  while p <> nil do
  begin
    q := p^.Next;
    Dispose(p, Done);
    p := q;
  end;
  inherited Done;
end;

procedure TList.Add(const t: string);
var
  p: PPara;
  last: PElement;
begin
  p := New(PPara, Init(t));
  p^.Indent := Indent + 1;
  if Items = nil then Items := p
  else
  begin
    last := Items;
    while last^.Next <> nil do last := last^.Next;
    last^.Next := p;
  end;
end;

function TList.Render: string;
var
  p: PElement;
  s, num: string;
  n: Integer;
begin
  s := inherited Render + ':';
  p := Items;
  n := 0;
  while p <> nil do
  begin
    Inc(n);
    if Ordered then
    begin
      Str(n, num);
      s := s + ' ' + num + '.';
    end
    else
      s := s + ' *';
    s := s + p^.Render;
    p := p^.Next;
  end;
  Render := s;
end;

function TList.Kind: string;
begin
  Kind := 'list';
end;

var
  Doc, Last: PElement;
  Words, Count: Integer;

procedure Append(e: PElement);
begin
  if Doc = nil then Doc := e else Last^.Next := e;
  Last := e;
end;

procedure PrintOne(e: PElement);
begin
  e^.Print;
end;

procedure CountWords(e: PElement);
begin
  Inc(Count);
  Words := Words + WordCount(e^.Render);
end;

procedure ShowKind(e: PElement);
begin
  Write(e^.Kind, ' ');
end;

var
  L: PList;
  p, q: PElement;

begin
  Writeln('init: ', InitTrail);
  Doc := nil;
  Append(New(PHeading, Init('Units in practice', 1)));
  Append(New(PPara, Init('Programs grow; units keep them apart.')));
  Append(New(PHeading, Init('Rules', 2)));
  L := New(PList, Init('Remember', True));
  L^.Add('interface first');
  L^.Add('implementation second');
  L^.Add('initialisation last');
  Append(L);
  L := New(PList, Init('Tools', False));
  L^.Indent := 1;
  L^.Add('compiler');
  L^.Add('linker');
  Append(L);
  Append(New(PElement, Init));
  ForEach(Doc, PrintOne);
  Words := 0;
  Count := 0;
  ForEach(Doc, CountWords);
  Writeln(Count, ' elements, ', Words, ' words');
  ForEach(Doc, ShowKind);
  Writeln;
  IndentStep := 4;
  ForEach(L^.Items, PrintOne);
  Writeln('created ', Created);
  p := Doc;
  while p <> nil do
  begin
    q := p^.Next;
    Dispose(p, Done);
    p := q;
  end;
  Writeln('destroyed ', Destroyed);
end.
