program CharConsts;
{ Character constants: written, compared, assigned and concatenated as
  characters; used as ordinals in ord, bounds, case labels, FOR and sets. }
const Letter = 'Q'; A = 'a'; Z = 'z'; NL = #10; D = Letter; K = ord(A) + 1; X = chr(66);
type TR = A..Z;
var ch: char; s: string; i: integer; arr: array[A..'c'] of integer; r: TR;
  tab: array['a'..'c'] of char;
begin
  writeln(Letter);
  writeln(Letter, A, D);
  ch := Letter;
  writeln(ch = Letter, ' ', ch > A, ' ', Letter = 'Q');
  s := 'x' + Letter + A;
  writeln(s, ' ', length(s));
  writeln(ord(Letter), ' ', K, ' ', X);
  i := ord(A) + 1;
  writeln(i, ' ', succ(A), ' ', pred(Z), ' ', chr(ord(A) + 2));
  arr[A] := 5; arr['b'] := 6;
  writeln(arr[A] + arr['b']);
  r := 'm';
  case r of A..'l': writeln('low'); 'm', Z: writeln('m or z'); end;
  case ch of Letter: writeln('is Q'); else writeln('not Q'); end;
  for ch := A to 'c' do write(ch);
  writeln;
  tab[A] := Letter; writeln(tab[A]);
  write(Letter:3, '|', NL);
  if Letter in ['P'..'R'] then writeln('in set');
  writeln(upcase(A));
end.
