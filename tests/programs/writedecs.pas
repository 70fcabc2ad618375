program writedecs;
{ Decimals given for values other than reals are ignored: strings,
  characters, integers and booleans are written with their width alone.
  Hand-written expectation (the second compiler refuses these forms). }
var
  S: string;
  I: Integer;
  B: Boolean;
begin
  S := 'var';
  I := -7;
  B := True;
  WriteLn('[', 'ab':5:2, '][', 'c':3:1, '][', S:6:3, '][', I:4:2, '][', B:6:1, '][', 42:5:0, ']');
  WriteLn('[', 'left':-6:2, '][', 'x' + S:7:9, '][', 2.5:6:2, ']');
end.
