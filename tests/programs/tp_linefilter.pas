program LineFilter;
{ A small line filter: expands tabs, strips trailing blanks, squeezes runs
  of blank lines, numbers the lines and marks the ones that hold one of a
  few keywords (case-insensitive).  Summary at the end. }

const
  TabSize = 4;
  NKeys = 3;
  Keys: array[1..NKeys] of string[10] = ('ERROR', 'WARNING', 'TODO');

var
  Line, Upper: string;
  LineNo, Kept, Blank, Squeezed, Marked: Integer;
  KeyHits: array[1..NKeys] of Integer;
  LastBlank: Boolean;
  k: Integer;

function ExpandTabs(const s: string): string;
var
  r: string;
  i: Integer;
begin
  r := '';
  for i := 1 to Length(s) do
    if s[i] = #9 then
      repeat
        r := r + ' ';
      until Length(r) mod TabSize = 0
    else
      r := r + s[i];
  ExpandTabs := r;
end;

function RTrim(s: string): string;
begin
  while (Length(s) > 0) and (s[Length(s)] = ' ') do
    s[0] := Chr(Length(s) - 1);
  RTrim := s;
end;

function UpStr(const s: string): string;
var
  i: Integer;
  r: string;
begin
  r := s;
  for i := 1 to Length(r) do
    r[i] := UpCase(r[i]);
  UpStr := r;
end;

function CountOf(const key, s: string): Integer;
var
  n, p: Integer;
  rest: string;
begin
  n := 0;
  rest := s;
  p := Pos(key, rest);
  while p > 0 do
  begin
    Inc(n);
    Delete(rest, 1, p + Length(key) - 1);
    p := Pos(key, rest);
  end;
  CountOf := n;
end;

begin
  LineNo := 0; Kept := 0; Blank := 0; Squeezed := 0; Marked := 0;
  LastBlank := False;
  for k := 1 to NKeys do KeyHits[k] := 0;
  while not Eof(Input) do
  begin
    Readln(Input, Line);
    Inc(LineNo);
    Line := RTrim(ExpandTabs(Line));
    if Line = '' then
    begin
      Inc(Blank);
      if LastBlank then
      begin
        Inc(Squeezed);
        Continue;
      end;
      LastBlank := True;
      Writeln;
      Continue;
    end;
    LastBlank := False;
    Inc(Kept);
    Upper := UpStr(Line);
    Write(LineNo:3, ': ');
    for k := 1 to NKeys do
      if Pos(Keys[k], Upper) > 0 then
      begin
        Inc(KeyHits[k], CountOf(Keys[k], Upper));
        Inc(Marked);
        Write('[', Keys[k][1], '] ');
        Break;
      end;
    Writeln(Line);
  end;
  Writeln('--------');
  Writeln('read ', LineNo, ' lines, printed ', Kept, ' non-blank, ',
    Blank, ' blank (', Squeezed, ' squeezed)');
  Writeln('marked lines: ', Marked);
  for k := 1 to NKeys do
    Writeln(Keys[k]:8, ' ', KeyHits[k]:2);
end.
