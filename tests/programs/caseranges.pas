program CaseRanges;
{ case labels that are ranges of integers (also negative) and of
  characters, mixed with single labels and lists, with an else part. }
var
  i: Integer;
  c: Char;

function Grade(score: Integer): Char;
begin
  case score of
    90..100: Grade := 'A';
    80..89: Grade := 'B';
    70..79: Grade := 'C';
    60..69: Grade := 'D';
    0..59: Grade := 'F';
  else
    Grade := '?';
  end;
end;

function Sign(n: Integer): String;
begin
  case n of
    -2147483647..-1000: Sign := 'very negative';
    -999..-1: Sign := 'negative';
    0: Sign := 'zero';
    1..9, 11..999: Sign := 'positive';
    10: Sign := 'ten';
  else
    Sign := 'large';
  end;
end;

procedure Kind(c: Char);
begin
  write('''', c, ''' ');
  case c of
    'a', 'e', 'i', 'o', 'u': writeln('vowel');
    'b'..'d', 'f'..'h', 'j'..'n', 'p'..'t', 'v'..'z': writeln('consonant');
    '0'..'9': writeln('digit ', Ord(c) - Ord('0'));
    'A'..'Z': writeln('capital');
  else
    writeln('symbol');
  end;
end;

begin
  i := 105;
  while i >= -5 do
  begin
    write(i, ':', Grade(i), ' ');
    i := i - 15;
  end;
  writeln;
  writeln(Sign(-5000), ', ', Sign(-1), ', ', Sign(0), ', ', Sign(5), ', ', Sign(10), ', ', Sign(11), ', ', Sign(1000));
  for c := 'a' to 'h' do Kind(c);
  Kind('7');
  Kind('M');
  Kind('~');
end.
