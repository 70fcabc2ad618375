program StrAppend;
{ String building where the target is also the left operand (s := s + ...),
  into strings of every length limit, with the target used again on the
  right, reached through VAR parameters, pointers and absolute overlays, and
  in functions that change it (the left operand is taken before the right
  one is evaluated); then Copy and Pos at their edges. }
type
  Str10 = string[10];
  PStr = ^string;
  TMaker = function: string;
var
  Maker: TMaker;
  S, T: string;
  Short: Str10;
  Tiny: string[3];
  Over: string absolute T;
  P: PStr;
  C: Char;
  I, Calls: Integer;
  Long: string;

function Grow: string;
begin
  Inc(Calls);
  S := S + '!';
  Grow := 'g';
end;

function Peek: string;
begin
  Peek := Copy(S, 1, 3);
end;

procedure AddTwice(var A: string; const B: string);
begin
  A := A + B + B;
end;

procedure Alias(var A, B: string);
begin
  A := A + '-' + B;
end;

procedure AliasShort(var A: Str10; const B: string);
begin
  A := A + B + 'xyz';
end;

function Digits(N: Integer): string;
var
  R: string;
begin
  R := '';
  repeat
    R := R + Chr(Ord('0') + N mod 10);
    N := N div 10;
  until N = 0;
  Digits := R;
end;

procedure Show(const Name, V: string);
begin
  WriteLn(Name, ' [', V, '] ', Length(V));
end;

begin
  S := 'ab';
  S := S + 'cd';
  Show('const', S);
  S := S + S;
  Show('self', S);
  S := S + 'x' + S;
  Show('self again', S);
  S := S + Copy(S, 2, 3) + S[1];
  Show('copy of self', S);
  T := 'tail';
  S := 'q';
  S := S + T + 'z' + T;
  Show('others', S);
  C := 'k';
  S := S + C;
  S := S + C + 'm' + C;
  Show('chars', S);
  Short := '12345678';
  Short := Short + 'abc';
  Show('short', Short);
  Short := '1234567';
  Short := Short + 'a' + 'b' + 'c' + 'd';
  Show('short parts', Short);
  Short := '123456789';
  Short := Short + C;
  Show('short char', Short);
  Short := Short + C;
  Show('short full', Short);
  Tiny := '';
  for I := 1 to 5 do Tiny := Tiny + Chr(Ord('a') + I);
  Show('tiny', Tiny);
  Calls := 0;
  S := 'f';
  S := S + Grow;
  Show('function changes it', S);
  S := S + Grow + Grow;
  Show('functions change it', S);
  Maker := Grow;
  S := 'm';
  S := S + Maker;
  S := S + 'n' + Maker;
  Show('procedural variable', S);
  S := 'peek';
  S := S + '/' + Peek + Peek;
  Show('function reads it', S);
  S := 'v';
  AddTwice(S, S);
  Show('var and const same', S);
  Alias(S, S);
  Show('two vars same', S);
  Short := 'abcdef';
  AliasShort(Short, Short);
  Show('var short', Short);
  T := 'over';
  Over := Over + T + Over;
  Show('absolute', Over);
  New(P);
  P^ := 'heap';
  P^ := P^ + '+' + P^;
  Show('pointer', P^);
  S := 'p';
  P^ := S;
  S := S + P^ + S;
  Show('pointer copy', S);
  Dispose(P);
  Long := '';
  for I := 1 to 30 do Long := Long + 'abcdefghij';
  Show('long', Copy(Long, 250, 10));
  WriteLn(Length(Long));
  Long := Long + 'x';
  Long := Long + 'x' + Long;
  WriteLn(Length(Long), ' ', Long[255]);
  S := Digits(9081726);
  Show('digits', S);

  T := 'abcdefghij';
  Show('copy 0', Copy(T, 0, 3));
  Show('copy -5', Copy(T, -5, 2));
  Show('copy end', Copy(T, 9, 5));
  Show('copy past', Copy(T, 11, 1));
  Show('copy last', Copy(T, 10, 1));
  Show('copy none', Copy(T, 3, 0));
  Show('copy negative', Copy(T, 3, -2));
  Show('copy huge', Copy(T, 4, MaxInt));
  Short := Copy(Long, 3, 200);
  Show('copy into short', Short);
  S := Copy(Copy(T, 2, 8), 2, 3) + Copy(T, 1, 1);
  Show('copies', S);
  T := 'aaab aab abab';
  WriteLn(Pos('aab', T), ' ', Pos('ab', T), ' ', Pos('abab', T), ' ', Pos('b', T),
    ' ', Pos('bb', T), ' ', Pos('', T), ' ', Pos(T, T), ' ', Pos(T + 'x', T),
    ' ', Pos('x', ''), ' ', Pos('', ''), ' ', Pos('b abab', T), ' ', Pos('abac', T));
  Long[255] := 'Z';
  WriteLn(Pos('Z', Long), ' ', Pos('jZ', Long), ' ', Pos('ja', Long), ' ', Pos('xa', Long));
end.
