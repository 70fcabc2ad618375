program IniFile;
{ Reads an INI-style configuration from standard input into a list of
  sections with keys (pointers to records), reports syntax errors with
  line numbers, and answers typed lookups with defaults. }

type
  PKey = ^TKey;
  TKey = record
    Name: string[20];
    Value: string[60];
    Next: PKey;
  end;
  PSection = ^TSection;
  TSection = record
    Name: string[20];
    Keys: PKey;
    Count: Integer;
    Next: PSection;
  end;

var
  First, Last: PSection;
  Errors: Integer;

function Trim(s: string): string;
begin
  while (s <> '') and (s[1] in [' ', #9]) do Delete(s, 1, 1);
  while (s <> '') and (s[Length(s)] in [' ', #9]) do Delete(s, Length(s), 1);
  Trim := s;
end;

function Lower(s: string): string;
var
  i: Integer;
begin
  for i := 1 to Length(s) do
    if s[i] in ['A'..'Z'] then s[i] := Chr(Ord(s[i]) + 32);
  Lower := s;
end;

function FindSection(const name: string): PSection;
var
  p: PSection;
begin
  p := First;
  while (p <> nil) and (Lower(p^.Name) <> Lower(name)) do p := p^.Next;
  FindSection := p;
end;

function AddSection(const name: string): PSection;
var
  p: PSection;
begin
  p := FindSection(name);
  if p = nil then
  begin
    New(p);
    p^.Name := name;
    p^.Keys := nil;
    p^.Count := 0;
    p^.Next := nil;
    if First = nil then First := p else Last^.Next := p;
    Last := p;
  end;
  AddSection := p;
end;

procedure SetKey(s: PSection; const name, value: string);
var
  k: PKey;
begin
  k := s^.Keys;
  while (k <> nil) and (Lower(k^.Name) <> Lower(name)) do k := k^.Next;
  if k = nil then
  begin
    New(k);
    k^.Name := name;
    k^.Next := s^.Keys;
    s^.Keys := k;
    Inc(s^.Count);
  end;
  k^.Value := value;
end;

function GetStr(const sec, key, def: string): string;
var
  s: PSection;
  k: PKey;
begin
  GetStr := def;
  s := FindSection(sec);
  if s = nil then Exit;
  k := s^.Keys;
  while k <> nil do
  begin
    if Lower(k^.Name) = Lower(key) then
    begin
      GetStr := k^.Value;
      Exit;
    end;
    k := k^.Next;
  end;
end;

function GetInt(const sec, key: string; def: LongInt): LongInt;
var
  v: LongInt;
  code: Integer;
begin
  Val(GetStr(sec, key, ''), v, code);
  if code <> 0 then GetInt := def else GetInt := v;
end;

function GetBool(const sec, key: string; def: Boolean): Boolean;
var
  s: string;
begin
  s := Lower(GetStr(sec, key, ''));
  if (s = 'yes') or (s = 'true') or (s = 'on') or (s = '1') then GetBool := True
  else if (s = 'no') or (s = 'false') or (s = 'off') or (s = '0') then GetBool := False
  else GetBool := def;
end;

procedure Load;
var
  line, key: string;
  n, p, q: Integer;
  cur: PSection;
begin
  n := 0;
  cur := nil;
  while not Eof do
  begin
    Readln(line);
    Inc(n);
    line := Trim(line);
    if (line = '') or (line[1] in [';', '#']) then Continue;
    if line[1] = '[' then
    begin
      p := Pos(']', line);
      if p < 3 then
      begin
        Writeln('line ', n, ': bad section header');
        Inc(Errors);
      end
      else
        cur := AddSection(Trim(Copy(line, 2, p - 2)));
    end
    else
    begin
      p := Pos('=', line);
      if p = 0 then
      begin
        Writeln('line ', n, ': "=" expected');
        Inc(Errors);
      end
      else if cur = nil then
      begin
        Writeln('line ', n, ': key outside of a section');
        Inc(Errors);
      end
      else
      begin
        { a value may be quoted; a ; after it starts a comment }
        key := Trim(Copy(line, 1, p - 1));
        line := Trim(Copy(line, p + 1, 255));
        if (line <> '') and (line[1] = '"') then
        begin
          Delete(line, 1, 1);
          q := Pos('"', line);
          if q > 0 then line := Copy(line, 1, q - 1);
        end
        else
        begin
          q := Pos(';', line);
          if q > 0 then line := Trim(Copy(line, 1, q - 1));
        end;
        SetKey(cur, key, line);
      end;
    end;
  end;
end;

var
  s: PSection;
  k: PKey;

begin
  First := nil;
  Last := nil;
  Errors := 0;
  Load;
  Writeln(Errors, ' errors');
  s := First;
  while s <> nil do
  begin
    Writeln('[', s^.Name, '] ', s^.Count, ' keys');
    k := s^.Keys;
    while k <> nil do
    begin
      Writeln('  ', k^.Name, '':12 - Length(k^.Name), '= "', k^.Value, '"');
      k := k^.Next;
    end;
    s := s^.Next;
  end;
  Writeln('title:   ', GetStr('General', 'Title', '(none)'));
  Writeln('missing: ', GetStr('General', 'Subtitle', '(none)'));
  Writeln('width:   ', GetInt('display', 'width', 80), ', height ', GetInt('Display', 'Height', 25),
    ', depth ', GetInt('Display', 'Depth', 8));
  Writeln('sound:   ', GetBool('Sound', 'Enabled', False), ', music ', GetBool('sound', 'music', True),
    ', effects ', GetBool('Sound', 'Effects', True));
  Writeln('volume:  ', GetInt('Sound', 'Volume', 0) * 100 div 255, '%');
  Writeln('path:    ', GetStr('Paths', 'Data', '.'));
end.
