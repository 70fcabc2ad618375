program oa_unit;
{ Open array parameters of a unit's routines, called directly and through
  a procedural variable. }
uses oa_vecs;

var
  nums: array[1..7] of integer;
  neg: array[-3..-1] of integer;
  rs: array[0..2] of real;
  samples: array[1..3] of TSample;
  words: array[1..4] of string;
  text: array[0..10] of char;
  reduce: TReducer;
  i: integer;
  s: string;

procedure PrintNums;
var i: integer;
begin
  for i := 1 to 7 do write(nums[i], ' ');
  writeln;
end;

begin
  for i := 1 to 7 do nums[i] := (i * 37) mod 11;
  PrintNums;
  writeln('sum ', Sum(nums), ' max ', MaxOf(nums));
  Reverse(nums);
  PrintNums;
  writeln('doubled ', Doubled(nums), ' kept ', Sum(nums));
  neg[-3] := -7; neg[-2] := -2; neg[-1] := -9;
  writeln('neg sum ', Sum(neg), ' max ', MaxOf(neg));
  i := 12;
  writeln('one ', Sum(i), ' ', MaxOf(i));
  reduce := Sum;
  writeln('via variable ', reduce(nums));
  reduce := MaxOf;
  writeln('via variable ', reduce(neg));

  rs[0] := 1.25; rs[1] := -2.5; rs[2] := 10;
  Scale(rs, 4);
  writeln(rs[0]:0:2, ' ', rs[1]:0:2, ' ', rs[2]:0:2);

  samples[1].name := 'alpha'; samples[1].value := 2.5;
  samples[2].name := 'beta'; samples[2].value := 3.5;
  samples[3].name := 'gamma'; samples[3].value := 6.5;
  writeln('mean ', Mean(samples):0:4);

  words[1] := 'open'; words[2] := 'array'; words[3] := 'parameters'; words[4] := 'work';
  writeln(Join(words, ', '));
  s := Join(words, '');
  writeln(Length(s));

  for i := 0 to 10 do text[i] := 'abracadabra'[i + 1];
  writeln('a: ', CountChar(text, 'a'), ' b: ', CountChar(text, 'b'), ' in const: ', CountChar('banana', 'a'));
end.
