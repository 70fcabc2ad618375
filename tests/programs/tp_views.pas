program Views;
{ A text-mode "window" library in miniature: a screen buffer, TView with
  virtual Draw, TFrame and TButton descending from it, TDialog owning a
  list of subviews drawn through their virtual methods. }

const
  ScrW = 40;
  ScrH = 12;

type
  TScreen = array[1..ScrH] of string[ScrW];

  PView = ^TView;
  TView = object
    X, Y, W, H: Integer;
    Owner: PView;
    NextView: PView;
    constructor Init(ax, ay, aw, ah: Integer);
    destructor Done; virtual;
    procedure Draw; virtual;
    procedure PutStr(cx, cy: Integer; const s: string);
    procedure Fill(c: Char);
    function AbsX: Integer;
    function AbsY: Integer;
  end;

  PFrame = ^TFrame;
  TFrame = object(TView)
    Title: string[20];
    constructor Init(ax, ay, aw, ah: Integer; const t: string);
    procedure Draw; virtual;
  end;

  PButton = ^TButton;
  TButton = object(TView)
    Caption: string[12];
    Default: Boolean;
    constructor Init(ax, ay: Integer; const c: string; isDefault: Boolean);
    procedure Draw; virtual;
  end;

  PLabel = ^TLabel;
  TLabel = object(TView)
    Text: string[30];
    constructor Init(ax, ay: Integer; const t: string);
    procedure Draw; virtual;
  end;

  PDialog = ^TDialog;
  TDialog = object(TFrame)
    First: PView;
    constructor Init(ax, ay, aw, ah: Integer; const t: string);
    destructor Done; virtual;
    procedure Insert(v: PView);
    procedure Draw; virtual;
  end;

var
  Screen: TScreen;
  DrawCount: Integer;

procedure ClearScreen;
var
  i, j: Integer;
begin
  for i := 1 to ScrH do
  begin
    Screen[i] := '';
    for j := 1 to ScrW do Screen[i] := Screen[i] + '.';
  end;
end;

constructor TView.Init(ax, ay, aw, ah: Integer);
begin
  X := ax; Y := ay; W := aw; H := ah;
  Owner := nil;
  NextView := nil;
end;

destructor TView.Done;
begin
end;

procedure TView.Draw;
begin
  Fill(' ');
  Inc(DrawCount);
end;

function TView.AbsX: Integer;
begin
  if Owner = nil then AbsX := X else AbsX := X + Owner^.AbsX;
end;

function TView.AbsY: Integer;
begin
  if Owner = nil then AbsY := Y else AbsY := Y + Owner^.AbsY;
end;

procedure TView.PutStr(cx, cy: Integer; const s: string);
var
  i, sx, sy: Integer;
begin
  sx := AbsX + cx;
  sy := AbsY + cy;
  if (sy < 1) or (sy > ScrH) then Exit;
  for i := 1 to Length(s) do
    if (sx + i - 1 >= 1) and (sx + i - 1 <= ScrW) then
      Screen[sy][sx + i - 1] := s[i];
end;

procedure TView.Fill(c: Char);
var
  i: Integer;
  s: string;
begin
  s := '';
  for i := 1 to W do s := s + c;
  for i := 0 to H - 1 do PutStr(0, i, s);
end;

constructor TFrame.Init(ax, ay, aw, ah: Integer; const t: string);
begin
  inherited Init(ax, ay, aw, ah);
  Title := t;
end;

procedure TFrame.Draw;
var
  i: Integer;
  top: string;
begin
  inherited Draw;
  top := '+';
  for i := 2 to W - 1 do top := top + '-';
  top := top + '+';
  PutStr(0, 0, top);
  PutStr(0, H - 1, top);
  for i := 1 to H - 2 do
  begin
    PutStr(0, i, '|');
    PutStr(W - 1, i, '|');
  end;
  if Title <> '' then
    PutStr((W - Length(Title) - 2) div 2, 0, ' ' + Title + ' ');
end;

constructor TButton.Init(ax, ay: Integer; const c: string; isDefault: Boolean);
begin
  inherited Init(ax, ay, Length(c) + 4, 1);
  Caption := c;
  Default := isDefault;
end;

procedure TButton.Draw;
begin
  Inc(DrawCount);
  if Default then PutStr(0, 0, '[<' + Caption + '>]')
  else PutStr(0, 0, '[ ' + Caption + ' ]');
end;

constructor TLabel.Init(ax, ay: Integer; const t: string);
begin
  inherited Init(ax, ay, Length(t), 1);
  Text := t;
end;

procedure TLabel.Draw;
begin
  Inc(DrawCount);
  PutStr(0, 0, Text);
end;

constructor TDialog.Init(ax, ay, aw, ah: Integer; const t: string);
begin
  inherited Init(ax, ay, aw, ah, t);
  First := nil;
end;

destructor TDialog.Done;
var
  p, q: PView;
begin
  p := First;
  while p <> nil do
  begin
    q := p^.NextView;
    Dispose(p, Done);
    p := q;
  end;
  inherited Done;
end;

procedure TDialog.Insert(v: PView);
var
  p: PView;
begin
  v^.Owner := @Self;
  v^.NextView := nil;
  if First = nil then First := v
  else
  begin
    p := First;
    while p^.NextView <> nil do p := p^.NextView;
    p^.NextView := v;
  end;
end;

procedure TDialog.Draw;
var
  p: PView;
begin
  inherited Draw;
  p := First;
  while p <> nil do
  begin
    p^.Draw;
    p := p^.NextView;
  end;
end;

procedure Show;
var
  i: Integer;
begin
  for i := 1 to ScrH do Writeln(Screen[i]);
  Writeln;
end;

var
  Dlg: PDialog;
  Inner: PDialog;
  Desk: TView;

begin
  DrawCount := 0;
  ClearScreen;
  Desk.Init(1, 1, ScrW, ScrH);
  Dlg := New(PDialog, Init(3, 1, 34, 10, 'Confirm'));
  Dlg^.Insert(New(PLabel, Init(2, 2, 'Save changes to FILE.PAS?')));
  Dlg^.Insert(New(PButton, Init(3, 7, 'Yes', True)));
  Dlg^.Insert(New(PButton, Init(13, 7, 'No', False)));
  Dlg^.Insert(New(PButton, Init(22, 7, 'Cancel', False)));
  Inner := New(PDialog, Init(2, 3, 20, 4, 'Info'));
  Inner^.Insert(New(PLabel, Init(2, 1, '3 files open')));
  Dlg^.Insert(Inner);
  Dlg^.Draw;
  Show;
  Writeln('views drawn: ', DrawCount);
  Inner^.X := 10;
  ClearScreen;
  Desk.Fill(':');
  Dlg^.Draw;
  Show;
  Writeln('views drawn: ', DrawCount);
  Dispose(Dlg, Done);
end.
