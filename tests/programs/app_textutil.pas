unit App_TextUtil;
{ String helpers shared by the text formatter. }

interface

const
  WordBreaks = [' ', #9, '-'];
  Punctuation: set of Char = ['.', ',', ';', ':', '!', '?'];

type
  TAlign = (alLeft, alRight, alCenter, alJustify);

function Trim(const S: string): string;
function Spaces(N: Integer): string;
function Capitalize(const S: string): string;
function CountWords(const S: string): Integer;
function FormatNum(V: Real; Width, Decs: Integer): string;

implementation

function Trim(const S: string): string;
var
  a, b: Integer;
begin
  a := 1;
  b := Length(S);
  while (a <= b) and (S[a] = ' ') do Inc(a);
  while (b >= a) and (S[b] = ' ') do Dec(b);
  Trim := Copy(S, a, b - a + 1);
end;

function Spaces(N: Integer): string;
var
  S: string;
begin
  S := '';
  while Length(S) < N do
    S := S + ' ';
  Spaces := S;
end;

function Capitalize(const S: string): string;
var
  R: string;
  i: Integer;
  Start: Boolean;
begin
  R := S;
  Start := True;
  for i := 1 to Length(R) do
  begin
    if Start and (R[i] in ['a'..'z']) then
      R[i] := UpCase(R[i]);
    if R[i] in ['.', '!', '?'] then
      Start := True
    else if R[i] <> ' ' then
      Start := False;
  end;
  Capitalize := R;
end;

function CountWords(const S: string): Integer;
var
  i, n: Integer;
  InWord: Boolean;
begin
  n := 0;
  InWord := False;
  for i := 1 to Length(S) do
    if S[i] in WordBreaks then
      InWord := False
    else if not InWord then
    begin
      InWord := True;
      Inc(n);
    end;
  CountWords := n;
end;

function FormatNum(V: Real; Width, Decs: Integer): string;
var
  S: string;
begin
  Str(V:Width:Decs, S);
  FormatNum := S;
end;

end.
