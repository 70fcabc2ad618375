program Tokenizer;
{ Splits Pascal-like source read from standard input into tokens and
  prints them with their kind; keeps counts per kind. }

type
  TokKind = (tkIdent, tkKeyword, tkInteger, tkReal, tkString, tkSymbol,
             tkComment, tkEnd);

const
  KindName: array[TokKind] of string[8] =
    ('ident', 'keyword', 'integer', 'real', 'string', 'symbol', 'comment', 'end');
  NKeywords = 12;
  Keywords: array[1..NKeywords] of string[9] =
    ('BEGIN', 'END', 'IF', 'THEN', 'ELSE', 'WHILE', 'DO', 'VAR',
     'PROGRAM', 'PROCEDURE', 'FOR', 'TO');
  IdStart = ['A'..'Z', 'a'..'z', '_'];
  IdChars = IdStart + ['0'..'9'];
  Digits = ['0'..'9'];

var
  Src: string;
  SrcLine: Integer;
  P: Integer;
  AtEof: Boolean;
  Counts: array[TokKind] of Integer;
  Kind: TokKind;
  Text: string;

procedure NextLine;
begin
  if Eof then
  begin
    AtEof := True;
    Src := '';
  end
  else
  begin
    Readln(Src);
    Inc(SrcLine);
  end;
  P := 1;
end;

function CurCh: Char;
begin
  if P <= Length(Src) then CurCh := Src[P] else CurCh := #0;
end;

function IsKeyword(const s: string): Boolean;
var
  i: Integer;
  u: string;
begin
  u := s;
  for i := 1 to Length(u) do u[i] := UpCase(u[i]);
  IsKeyword := False;
  for i := 1 to NKeywords do
    if Keywords[i] = u then
    begin
      IsKeyword := True;
      Exit;
    end;
end;

procedure GetToken;
var
  start: Integer;
  c: Char;
begin
  repeat
    while (P <= Length(Src)) and (Src[P] in [' ', #9]) do Inc(P);
    if (P > Length(Src)) and not AtEof then NextLine
    else Break;
  until False;
  Text := '';
  if AtEof then
  begin
    Kind := tkEnd;
    Exit;
  end;
  start := P;
  c := CurCh;
  case c of
    'A'..'Z', 'a'..'z', '_':
      begin
        while CurCh in IdChars do Inc(P);
        Text := Copy(Src, start, P - start);
        if IsKeyword(Text) then Kind := tkKeyword else Kind := tkIdent;
      end;
    '0'..'9':
      begin
        Kind := tkInteger;
        while CurCh in Digits do Inc(P);
        if (CurCh = '.') and (P < Length(Src)) and (Src[P + 1] in Digits) then
        begin
          Kind := tkReal;
          Inc(P);
          while CurCh in Digits do Inc(P);
        end;
        if UpCase(CurCh) = 'E' then
        begin
          Kind := tkReal;
          Inc(P);
          if CurCh in ['+', '-'] then Inc(P);
          while CurCh in Digits do Inc(P);
        end;
        Text := Copy(Src, start, P - start);
      end;
    '''':
      begin
        Kind := tkString;
        Inc(P);
        repeat
          if CurCh = '''' then
          begin
            Inc(P);
            if CurCh = '''' then
            begin
              Text := Text + '''';
              Inc(P);
            end
            else
              Break;
          end
          else if CurCh = #0 then
            Break
          else
          begin
            Text := Text + CurCh;
            Inc(P);
          end;
        until False;
      end;
    '{':
      begin
        Kind := tkComment;
        while not AtEof and (CurCh <> '}') do
        begin
          if CurCh = #0 then
          begin
            Text := Text + ' ';
            NextLine;
          end
          else
          begin
            Text := Text + CurCh;
            Inc(P);
          end;
        end;
        Inc(P);
        Delete(Text, 1, 1);
      end;
    ':', '<', '>':
      begin
        Kind := tkSymbol;
        Inc(P);
        if (CurCh = '=') or ((c = '<') and (CurCh = '>')) then Inc(P);
        Text := Copy(Src, start, P - start);
      end;
    '.':
      begin
        Kind := tkSymbol;
        Inc(P);
        if CurCh = '.' then Inc(P);
        Text := Copy(Src, start, P - start);
      end;
  else
    Kind := tkSymbol;
    Text := c;
    Inc(P);
  end;
end;

var
  k: TokKind;
  n: Integer;

begin
  for k := Low(TokKind) to High(TokKind) do Counts[k] := 0;
  SrcLine := 0;
  AtEof := False;
  NextLine;
  n := 0;
  repeat
    GetToken;
    Inc(Counts[Kind]);
    if Kind <> tkEnd then
    begin
      Inc(n);
      Writeln(SrcLine:3, n:4, ' ', KindName[Kind]:-8, ' ':9 - Length(KindName[Kind]), '"', Text, '"');
    end;
  until Kind = tkEnd;
  Writeln;
  for k := tkIdent to tkComment do
    Writeln(KindName[k]:8, ': ', Counts[k]);
  Writeln('tokens: ', n);
end.
