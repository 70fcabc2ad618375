program ObjGui;
{ Widgets of a library unit extended by the program: a button and a
  check box derived from the unit's label, a panel derived from its box,
  all drawn by the unit's routines through base-type pointers and var
  parameters; static widget objects and an array of widgets as well. }
uses Obj_Widgets;

type
  PButton = ^TButton;
  TButton = object(TLabel)
    clicks: Integer;
    constructor Init(ax, ay: Integer; const s: String);
    function Title: String; virtual;
    procedure Click;
  end;

  PCheck = ^TCheck;
  TCheck = object(TButton)
    checked: Boolean;
    function Title: String; virtual;
    procedure Toggle;
  end;

  PPanel = ^TPanel;
  TPanel = object(TBox)
    caption: String[20];
    constructor Init(ax, ay, aw, ah: Integer; const c: String);
    function Title: String; virtual;
    function Area: LongInt; virtual;
  end;

constructor TButton.Init(ax, ay: Integer; const s: String);
begin
  inherited Init(ax, ay, s);
  bounds.w := bounds.w + 4;
  clicks := 0;
end;

function TButton.Title: String;
begin
  Title := '[' + text + ']';
end;

procedure TButton.Click;
begin
  Inc(clicks);
end;

function TCheck.Title: String;
begin
  if checked then Title := '[x] ' + text else Title := '[ ] ' + text;
end;

procedure TCheck.Toggle;
begin
  checked := not checked;
  Click;
end;

constructor TPanel.Init(ax, ay, aw, ah: Integer; const c: String);
begin
  inherited Init(ax, ay, aw, ah);
  caption := c;
end;

function TPanel.Title: String;
begin
  Title := 'panel ' + caption + ' (' + inherited Title + ')';
end;

function TPanel.Area: LongInt;
begin
  Area := TWidget.Area;
end;

var
  root: PBox;
  panel: PPanel;
  ok: PButton;
  check: PCheck;
  lone: TLabel;
  row: array[1..3] of TButton;
  i: Integer;

begin
  root := New(PBox, Init(0, 0, 80, 25));
  panel := New(PPanel, Init(2, 2, 40, 10, 'Options'));
  check := New(PCheck, Init(4, 4, 'Verbose'));
  check^.checked := False;
  panel^.Add(check);
  panel^.Add(New(PLabel, Init(4, 6, 'Level:')));
  root^.Add(panel);
  ok := New(PButton, Init(60, 20, 'OK'));
  root^.Add(ok);
  root^.Add(New(PWidget, Init(1, 24, 78, 1)));
  writeln('alive: ', WidgetsAlive);
  DrawAll(root);

  check^.Toggle;
  ok^.Click;
  ok^.Click;
  ok^.MoveTo(50, 20);
  root^.children[3]^.Hide;
  writeln('after clicks (', ok^.clicks, ', ', check^.clicks, '):');
  DrawAll(root);
  writeln('area of root ', root^.Area, ', of panel ', TotalArea(panel^), ', of ok ', TotalArea(ok^));

  lone.Init(10, 10, 'static');
  lone.Draw(1);
  writeln('lone area ', TotalArea(lone));
  for i := 1 to 3 do
  begin
    row[i].Init(i * 10, 0, Chr(Ord('A') + i - 1));
    if i = 2 then row[i].Click;
  end;
  for i := 1 to 3 do
  begin
    row[i].Draw(2);
    write('  clicks ', row[i].clicks, ' area ', TotalArea(row[i]));
    writeln;
  end;
  writeln('draw calls ', DrawCalls, ', alive ', WidgetsAlive);
  Dispose(root, Done);
  lone.Done;
  for i := 1 to 3 do row[i].Done;
  writeln('alive at the end ', WidgetsAlive);
end.
