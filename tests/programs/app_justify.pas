program Justify;
{ Reads paragraphs from standard input (separated by blank lines) and
  formats them to a given width: left, right, centred or justified,
  followed by statistics. Commands start with a dot: .width N, .align X }

uses App_TextUtil;

const
  MaxWords = 120;

type
  TWordList = record
    Count: Integer;
    W: array[1..MaxWords] of string[30];
  end;

var
  Width: Integer;
  Align: TAlign;
  Para: TWordList;
  TotalWords, TotalLines, Paragraphs, LongestLine: Integer;
  SumLen: Real;

procedure AddWords(const Line: string);
var
  i, Start: Integer;
begin
  i := 1;
  while i <= Length(Line) do
  begin
    while (i <= Length(Line)) and (Line[i] = ' ') do Inc(i);
    Start := i;
    while (i <= Length(Line)) and (Line[i] <> ' ') do Inc(i);
    if (i > Start) and (Para.Count < MaxWords) then
    begin
      Inc(Para.Count);
      Para.W[Para.Count] := Copy(Line, Start, i - Start);
    end;
  end;
end;

procedure EmitLine(First, Last: Integer; IsLast: Boolean);
var
  Len, Gaps, Extra, i, Pad: Integer;
  S: string;
begin
  Len := 0;
  for i := First to Last do
    Len := Len + Length(Para.W[i]);
  Gaps := Last - First;
  S := '';
  case Align of
    alLeft, alRight, alCenter:
      begin
        for i := First to Last do
        begin
          if i > First then S := S + ' ';
          S := S + Para.W[i];
        end;
        Pad := Width - Length(S);
        if Align = alRight then
          S := Spaces(Pad) + S
        else if Align = alCenter then
          S := Spaces(Pad div 2) + S;
      end;
    alJustify:
      if IsLast or (Gaps = 0) then
      begin
        for i := First to Last do
        begin
          if i > First then S := S + ' ';
          S := S + Para.W[i];
        end;
      end
      else
      begin
        Extra := Width - Len;
        for i := First to Last do
        begin
          S := S + Para.W[i];
          if i < Last then
          begin
            Pad := Extra div Gaps;
            if (i - First) < Extra mod Gaps then
              Inc(Pad);
            S := S + Spaces(Pad);
          end;
        end;
      end;
  end;
  WriteLn('|', S, Spaces(Width - Length(S)), '|');
  Inc(TotalLines);
  if Length(S) > LongestLine then
    LongestLine := Length(S);
end;

procedure FlushParagraph;
var
  First, i, LineLen: Integer;
begin
  if Para.Count = 0 then
    Exit;
  Inc(Paragraphs);
  First := 1;
  LineLen := Length(Para.W[1]);
  for i := 2 to Para.Count do
    if LineLen + 1 + Length(Para.W[i]) > Width then
    begin
      EmitLine(First, i - 1, False);
      First := i;
      LineLen := Length(Para.W[i]);
    end
    else
      LineLen := LineLen + 1 + Length(Para.W[i]);
  EmitLine(First, Para.Count, True);
  for i := 1 to Para.Count do
    SumLen := SumLen + Length(Para.W[i]);
  TotalWords := TotalWords + Para.Count;
  Para.Count := 0;
  WriteLn;
end;

procedure Command(const Line: string);
var
  Name, Arg: string;
  p, v, Code: Integer;
begin
  p := Pos(' ', Line);
  if p = 0 then p := Length(Line) + 1;
  Name := Copy(Line, 2, p - 2);
  Arg := Trim(Copy(Line, p + 1, 255));
  if Name = 'width' then
  begin
    Val(Arg, v, Code);
    if (Code = 0) and (v >= 10) and (v <= 70) then
      Width := v
    else
      WriteLn('** bad width "', Arg, '"');
  end
  else if Name = 'align' then
  begin
    case UpCase(Arg[1]) of
      'L': Align := alLeft;
      'R': Align := alRight;
      'C': Align := alCenter;
      'J': Align := alJustify;
    else
      WriteLn('** bad alignment "', Arg, '"');
    end;
  end
  else
    WriteLn('** unknown command .', Name);
end;

var
  Line: string;
  Words, Puncts, i: Integer;
begin
  Width := 40;
  Align := alJustify;
  Para.Count := 0;
  TotalWords := 0;
  TotalLines := 0;
  Paragraphs := 0;
  LongestLine := 0;
  SumLen := 0;
  Words := 0;
  Puncts := 0;
  while not Eof do
  begin
    ReadLn(Line);
    if (Length(Line) > 0) and (Line[1] = '.') then
    begin
      FlushParagraph;
      Command(Line);
    end
    else if Trim(Line) = '' then
      FlushParagraph
    else
    begin
      Line := Capitalize(Trim(Line));
      Words := Words + CountWords(Line);
      for i := 1 to Length(Line) do
        if Line[i] in Punctuation then
          Inc(Puncts);
      AddWords(Line);
    end;
  end;
  FlushParagraph;
  WriteLn('paragraphs: ', Paragraphs, ', lines: ', TotalLines, ', words: ', TotalWords,
    ' (', Words, ' counted with hyphen breaks)');
  WriteLn('punctuation marks: ', Puncts, ', longest line: ', LongestLine);
  if TotalWords > 0 then
    WriteLn('average word length:', FormatNum(SumLen / TotalWords, 7, 3));
end.
