program AlgTokens;
{ A tokenizer and text statistics driven by typed set constants: character
  classes, a keyword table, per-state sets of a small automaton, and a
  sieve kept in a set of 0..255 that is changed at run time. }
type
  TCharSet = set of Char;
  TKind = (tkWord, tkNumber, tkSymbol, tkSpace);
  TClass = record
    Name: string[8];
    Chars: TCharSet;
  end;
  TSmall = set of 0..15;
const
  Letters: TCharSet = ['A'..'Z', 'a'..'z', '_'];
  Digits: set of Char = ['0'..'9'];
  Blanks: TCharSet = [' ', #9];
  Vowels: TCharSet = ['a', 'e', 'i', 'o', 'u', 'A', 'E', 'I', 'O', 'U'];
  Classes: array[1..3] of TClass = (
    (Name: 'brackets'; Chars: ['(', ')', '[', ']', '{', '}']),
    (Name: 'operator'; Chars: ['+', '-', '*', '/', '=', '<', '>']),
    (Name: 'punct'; Chars: [',', ';', '.', ':']));
  Evens: TSmall = [0, 2, 4, 6, 8, 10, 12, 14];
  Empty: TSmall = [];
  Primes: set of Byte = [2, 3, 5, 7, 11, 13];
  { accepting states of a number automaton: 1 integer, 3 fraction, 6 exponent }
  Accepting: set of 0..7 = [1, 3, 6];
var
  Counts: array[TKind] of Integer;
  Longest: string;
  K: TKind;
  I: Integer;

function KindOf(C: Char): TKind;
begin
  if C in Letters then KindOf := tkWord
  else if C in Digits then KindOf := tkNumber
  else if C in Blanks then KindOf := tkSpace
  else KindOf := tkSymbol;
end;

function ClassName(C: Char): string;
var
  I: Integer;
begin
  ClassName := 'other';
  for I := 1 to 3 do
    if C in Classes[I].Chars then
    begin
      ClassName := Classes[I].Name;
      Exit;
    end;
end;

function IsNumber(const S: string): Boolean;
var
  State, I: Integer;
  C: Char;
begin
  State := 0;
  for I := 1 to Length(S) do
  begin
    C := S[I];
    case State of
      0: if C in Digits then State := 1 else State := 7;
      1: if C in Digits then State := 1 else if C = '.' then State := 2
         else if C in ['e', 'E'] then State := 4 else State := 7;
      2: if C in Digits then State := 3 else State := 7;
      3: if C in Digits then State := 3 else if C in ['e', 'E'] then State := 4 else State := 7;
      4: if C in ['+', '-'] then State := 5 else if C in Digits then State := 6 else State := 7;
      5: if C in Digits then State := 6 else State := 7;
      6: if C in Digits then State := 6 else State := 7;
    end;
  end;
  IsNumber := State in Accepting;
end;

procedure Tokenize(const Line: string);
var
  I, Start, VowelCount: Integer;
  Tok: string;
  Kind: TKind;
begin
  I := 1;
  while I <= Length(Line) do
  begin
    Kind := KindOf(Line[I]);
    Start := I;
    if Kind in [tkWord, tkNumber] then
    begin
      while (I <= Length(Line)) and ((Line[I] in Letters + Digits) or
            ((Kind = tkNumber) and (Line[I] in ['.', 'e', 'E', '+', '-']) and
             (Line[I - 1] in Digits + ['e', 'E']))) do
        Inc(I);
    end
    else
      Inc(I);
    Tok := Copy(Line, Start, I - Start);
    Inc(Counts[Kind]);
    case Kind of
      tkWord:
        begin
          VowelCount := 0;
          for Start := 1 to Length(Tok) do
            if Tok[Start] in Vowels then Inc(VowelCount);
          Write('word(', Tok, ',', VowelCount, ') ');
          if Length(Tok) > Length(Longest) then Longest := Tok;
        end;
      tkNumber:
        if IsNumber(Tok) then Write('num(', Tok, ') ') else Write('bad(', Tok, ') ');
      tkSymbol: Write(ClassName(Tok[1]), '(', Tok, ') ');
      tkSpace: ;
    end;
  end;
  WriteLn;
end;

procedure SmallSets;
const
  Local: TSmall = [1, 3, 5];
var
  I: Integer;
begin
  Local := Local + [7];
  for I := 0 to 15 do
    if I in Local * Evens then Write('both ', I, ' ')
    else if (I in Local) and not (I in Empty) then Write('odd ', I, ' ');
  WriteLn('| local now has 9: ', 9 in Local);
  Local := Local + [9];
end;

begin
  for K := tkWord to tkSpace do Counts[K] := 0;
  Longest := '';
  Tokenize('count := count + 12;');
  Tokenize('area = (width * 3.75e+2) / [height_2 - 0.5];');
  Tokenize('x1 := 1e5 + 2.5E-3 - 7. + 12e;');
  Tokenize('{ Quick_Brown foxes: IOU }');
  Write('counts:');
  for K := tkWord to tkSpace do Write(' ', Counts[K]);
  WriteLn(', longest word ', Longest);
  SmallSets;
  SmallSets;
  for I := 2 to 255 do
    if (I > 13) and (I < 100) then
      if not ((I mod 2 = 0) or (I mod 3 = 0) or (I mod 5 = 0) or (I mod 7 = 0) or (I mod 11 = 0)) then
        Primes := Primes + [I];
  Write('primes below 100:');
  for I := 0 to 255 do if I in Primes then Write(' ', I);
  WriteLn;
end.
