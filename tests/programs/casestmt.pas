program CaseStmt;
{ case on integers and characters, with lists of labels, else parts,
  compound branches and expressions as selectors (ranges: caseranges.pas). }
var
  i: Integer;
  c: Char;

function Name(n: Integer): String;
begin
  case n of
    0: Name := 'zero';
    1, 3, 5, 7, 9: Name := 'odd digit';
    2, 4, 6, 8: Name := 'even digit';
    10, 20, 30: Name := 'round ten';
    -1, -2, -3: Name := 'small negative';
  else
    Name := 'other';
  end;
end;

procedure Kind(c: Char);
begin
  write('''', c, ''' ');
  case c of
    'a', 'e', 'i', 'o', 'u': writeln('vowel');
    'y', 'w': writeln('half vowel');
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9':
      begin
        write('digit ');
        writeln(Ord(c) - Ord('0'));
      end;
    'A', 'Q', 'Z': writeln('capital');
  else
    writeln('symbol')
  end;
end;

begin
  for i := -2 to 12 do
    writeln(i:3, ' ', Name(i));
  writeln(Name(20), ' ', Name(100), ' ', Name(-3), ' ', Name(1000000));

  for c := 'a' to 'g' do Kind(c);
  Kind('w');
  Kind('y');
  Kind('5');
  Kind('Q');
  Kind('#');
  Kind(' ');

  { no else and no match }
  i := 42;
  case i of
    1: writeln('one');
    2: writeln('two');
  end;
  writeln('after unmatched case');

  { selector is an expression }
  for i := 1 to 6 do
    case i * 2 - 1 of
      1, 3: writeln(i, ' low');
      5, 7: writeln(i, ' mid');
    else
      writeln(i, ' high');
    end;
end.
