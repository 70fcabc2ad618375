program Callback;
{ Event handlers as procedural variables: a tiny event dispatcher with
  handler slots that may be nil (tested with @Handler <> nil), a menu of
  commands in an array of procedures called as statements, handlers kept
  in records, hooks chained through a saved old value, and @@ to reach a
  procedural variable through a pointer. }

type
  TNotify = procedure(code: Integer);
  TAction = procedure;
  TFilter = function(c: Char): Char;
  PNotify = ^TNotify;
  TButton = record
    Caption: string[8];
    OnClick: TAction;
    OnKey: TNotify;
  end;

var
  Log: string;
  Hook, OldHook: TNotify;
  Clicks: Integer;

procedure Note(const s: string);
begin
  if Log <> '' then Log := Log + ',';
  Log := Log + s;
end;

procedure Beep(code: Integer);
var
  s: string;
begin
  Str(code, s);
  Note('beep' + s);
end;

procedure Flash(code: Integer);
var
  s: string;
begin
  Str(code * 10, s);
  Note('flash' + s);
  if @OldHook <> nil then OldHook(code);
end;

procedure DoOpen; begin Note('open'); Inc(Clicks); end;
procedure DoSave; begin Note('save'); Inc(Clicks); end;
procedure DoQuit; begin Note('quit'); Inc(Clicks); end;

function UpperF(c: Char): Char; begin UpperF := UpCase(c); end;
function Rot13(c: Char): Char;
begin
  case c of
    'a'..'m', 'A'..'M': Rot13 := Chr(Ord(c) + 13);
    'n'..'z', 'N'..'Z': Rot13 := Chr(Ord(c) - 13);
  else
    Rot13 := c;
  end;
end;
function Dots(c: Char): Char;
begin
  if c = ' ' then Dots := '.' else Dots := c;
end;

procedure Fire(code: Integer);
begin
  if @Hook <> nil then Hook(code)
  else Note('nohook');
end;

function Apply(const s: string; f: TFilter): string;
var
  i: Integer;
  r: string;
begin
  r := s;
  for i := 1 to Length(r) do r[i] := f(r[i]);
  Apply := r;
end;

procedure Press(var b: TButton; key: Integer);
begin
  if key = 0 then
  begin
    if @b.OnClick <> nil then b.OnClick else Note(b.Caption + '-dead');
  end
  else if Assigned(b.OnKey) then
    b.OnKey(key);
end;

const
  Menu: array[1..3] of TAction = (DoOpen, DoSave, DoQuit);
  Filters: array[1..3] of TFilter = (UpperF, Rot13, Dots);

var
  i: Integer;
  p: PNotify;
  buttons: array[1..3] of TButton;
  s: string;
  act: TAction;

begin
  Log := '';
  Clicks := 0;
  Hook := nil;
  OldHook := nil;
  Fire(1);
  Hook := Beep;
  Fire(2);
  OldHook := Hook;
  Hook := Flash;
  Fire(3);
  Writeln(Log);
  Log := '';

  for i := 1 to 3 do Menu[i];
  for i := 3 downto 1 do
  begin
    act := Menu[i];
    act;
  end;
  Writeln(Log, ' (', Clicks, ' clicks)');
  Log := '';

  buttons[1].Caption := 'OK';     buttons[1].OnClick := DoSave; buttons[1].OnKey := Beep;
  buttons[2].Caption := 'Cancel'; buttons[2].OnClick := nil;    buttons[2].OnKey := nil;
  buttons[3].Caption := 'Help';   buttons[3].OnClick := DoOpen; buttons[3].OnKey := Flash;
  for i := 1 to 3 do
  begin
    Press(buttons[i], 0);
    Press(buttons[i], i);
  end;
  Writeln(Log);
  Log := '';

  { a pointer to a procedural variable reaches the variable itself }
  p := @@Hook;
  p^ := Beep;
  Fire(7);
  p^(8);
  Writeln(Log, ' ', @Hook = @Beep, ' ', @Hook <> @Flash);

  s := 'Hello, Turbo World';
  for i := 1 to 3 do
  begin
    s := Apply(s, Filters[i]);
    Writeln(i, ': ', s);
  end;
  Writeln(Apply(Apply(s, Rot13), Rot13) = s);
end.
