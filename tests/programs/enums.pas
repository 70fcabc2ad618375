program Enums;
{ Enumerations and subranges: ord/succ/pred, loops over enumerations,
  case on enumeration values (lists of labels), arrays indexed by enumerations and
  subranges, subrange variables of several sizes. }
type
  Color = (Red, Orange, Yellow, Green, Blue, Indigo, Violet);
  Day = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
  WorkDay = Mon..Fri;
  Percent = 0..100;
  Offset = -50..50;
  Letter = 'A'..'Z';
var
  c: Color;
  d: Day;
  w: WorkDay;
  p: Percent;
  o: Offset;
  l: Letter;
  hours: array[Day] of Integer;
  names: array[Color] of String[6];
  counts: array[Letter] of Integer;
  total: Integer;
  s: String;
  i: Integer;

function IsWeekend(x: Day): Boolean;
begin
  IsWeekend := x >= Sat;
end;

begin
  names[Red] := 'red';
  names[Orange] := 'orange';
  names[Yellow] := 'yellow';
  names[Green] := 'green';
  names[Blue] := 'blue';
  names[Indigo] := 'indigo';
  names[Violet] := 'violet';
  for c := Red to Violet do
    write(Ord(c), '=', names[c], ' ');
  writeln;
  for c := Violet downto Red do
    write(names[c][1]);
  writeln;
  c := Green;
  writeln(names[Succ(c)], ' ', names[Pred(c)], ' ', Ord(Succ(Succ(c))));
  writeln(Red < Blue, ' ', Violet > Indigo, ' ', c = Green);

  for d := Mon to Sun do
    case d of
      Mon, Tue, Wed, Thu: hours[d] := 8;
      Fri: hours[d] := 6;
    else
      hours[d] := 0;
    end;
  total := 0;
  for w := Mon to Fri do
    total := total + hours[w];
  writeln('work hours: ', total);
  for d := Mon to Sun do
    if IsWeekend(d) then write(Ord(d), ' ');
  writeln;

  p := 0;
  for i := 1 to 10 do
    p := p + 10;
  writeln('percent ', p);
  o := -50;
  o := o + 75;
  writeln('offset ', o, ' ', -o);

  for l := 'A' to 'Z' do
    counts[l] := 0;
  s := 'THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG';
  for i := 1 to Length(s) do
    if (s[i] >= 'A') and (s[i] <= 'Z') then
      counts[s[i]] := counts[s[i]] + 1;
  for l := 'A' to 'Z' do
    if counts[l] > 1 then
      write(l, counts[l], ' ');
  writeln;
  l := 'M';
  writeln(Succ(l), Pred(l), ' ', Ord(l) - Ord('A'));
end.
