program CaseEmpty;
{ Case branches with empty statements: an empty branch does nothing and
  never runs the branch after it. }
var
  i: Integer;
  c: Char;
  s, r: string;
begin
  for i := 1 to 6 do
  begin
    case i of
      1: ;
      2: Write('two ');
      3:
    else
      Write('other ');
    end;
    case i of
      4, 5: ;
      6: Write('six ');
    end;
  end;
  WriteLn;
  s := '(555) 12-34 x';
  r := '';
  for i := 1 to Length(s) do
  begin
    c := s[i];
    case c of
      '0'..'9': r := r + c;
      ' ', '-', '(', ')': ;
    else
      r := r + '?';
      r := r + '!';
    end;
  end;
  WriteLn(r);
end.
