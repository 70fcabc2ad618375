unit Obj_Widgets;
{ A small widget library: a base widget with virtual drawing and sizing,
  a label and a box that holds a list of child widgets. Programs derive
  their own widgets from these and the library calls their methods. }
interface

const
  MaxChildren = 8;

type
  TRect = record
    x, y, w, h: Integer;
  end;

  PWidget = ^TWidget;
  TWidget = object
    bounds: TRect;
    visible: Boolean;
    constructor Init(ax, ay, aw, ah: Integer);
    destructor Done; virtual;
    procedure Draw(indent: Integer); virtual;
    function Title: String; virtual;
    function Area: LongInt; virtual;
    procedure MoveTo(ax, ay: Integer);
    procedure Hide;
  end;

  PLabel = ^TLabel;
  TLabel = object(TWidget)
    text: String[30];
    constructor Init(ax, ay: Integer; const s: String);
    function Title: String; virtual;
  end;

  PBox = ^TBox;
  TBox = object(TWidget)
    children: array[1..MaxChildren] of PWidget;
    count: Integer;
    constructor Init(ax, ay, aw, ah: Integer);
    destructor Done; virtual;
    procedure Add(child: PWidget);
    procedure Draw(indent: Integer); virtual;
    function Title: String; virtual;
    function Area: LongInt; virtual;
  end;

var
  WidgetsAlive: Integer;
  DrawCalls: Integer;

procedure DrawAll(w: PWidget);
function TotalArea(var w: TWidget): LongInt;

implementation

constructor TWidget.Init(ax, ay, aw, ah: Integer);
begin
  with bounds do
  begin
    x := ax; y := ay; w := aw; h := ah;
  end;
  visible := True;
  Inc(WidgetsAlive);
end;

destructor TWidget.Done;
begin
  Dec(WidgetsAlive);
end;

procedure TWidget.Draw(indent: Integer);
begin
  Inc(DrawCalls);
  if visible then
    writeln('':indent, Title, ' @', bounds.x, ',', bounds.y, ' ', bounds.w, 'x', bounds.h)
  else
    writeln('':indent, '(hidden ', Title, ')');
end;

function TWidget.Title: String;
begin
  Title := 'widget';
end;

function TWidget.Area: LongInt;
begin
  if visible then Area := LongInt(bounds.w) * bounds.h else Area := 0;
end;

procedure TWidget.MoveTo(ax, ay: Integer);
begin
  bounds.x := ax;
  bounds.y := ay;
end;

procedure TWidget.Hide;
begin
  visible := False;
end;

constructor TLabel.Init(ax, ay: Integer; const s: String);
begin
  inherited Init(ax, ay, Length(s), 1);
  text := s;
end;

function TLabel.Title: String;
begin
  Title := 'label "' + text + '"';
end;

constructor TBox.Init(ax, ay, aw, ah: Integer);
begin
  inherited Init(ax, ay, aw, ah);
  count := 0;
end;

destructor TBox.Done;
var
  i: Integer;
begin
  for i := count downto 1 do
    Dispose(children[i], Done);
  inherited Done;
end;

procedure TBox.Add(child: PWidget);
begin
  if count < MaxChildren then
  begin
    Inc(count);
    children[count] := child;
  end;
end;

procedure TBox.Draw(indent: Integer);
var
  i: Integer;
begin
  inherited Draw(indent);
  if visible then
    for i := 1 to count do
      children[i]^.Draw(indent + 2);
end;

function TBox.Title: String;
var
  t: String;
begin
  Str(count, t);
  Title := 'box of ' + t;
end;

function TBox.Area: LongInt;
var
  i: Integer;
  s: LongInt;
begin
  s := 0;
  for i := 1 to count do s := s + children[i]^.Area;
  Area := s;
end;

procedure DrawAll(w: PWidget);
begin
  w^.Draw(0);
end;

function TotalArea(var w: TWidget): LongInt;
begin
  TotalArea := w.Area;
end;

begin
  WidgetsAlive := 0;
  DrawCalls := 0;
end.
