program oa_strings;
{ Open arrays of strings and records used with the built-in routines:
  sorting by exchange, Val and Str into elements, Insert, Delete, Pos and
  Copy on string elements, Inc and Dec on fields of record elements. }
type
  TEntry = record
    key: string[15];
    count: integer;
  end;

var
  words: array[1..6] of string;
  numbers: array[1..4] of string[8];
  values: array[0..3] of integer;
  entries: array[1..3] of TEntry;
  codes: array[1..4] of integer;
  i: integer;

procedure SortStrings(var a: array of string);
var i, j: integer; t: string;
begin
  for i := 1 to High(a) do
  begin
    t := a[i];
    j := i - 1;
    while (j >= 0) and (a[j] > t) do
    begin
      a[j + 1] := a[j];
      dec(j);
    end;
    a[j + 1] := t;
  end;
end;

procedure Swap(var x, y: integer);
var t: integer;
begin
  t := x; x := y; y := t;
end;

procedure Reverse(var a: array of integer);
var i: integer;
begin
  for i := 0 to High(a) div 2 - 1 + Ord(Odd(High(a))) do Swap(a[i], a[High(a) - i]);
end;

procedure Parse(const text: array of string; var v: array of integer; var err: array of integer);
var i: integer;
begin
  for i := 0 to High(v) do Val(text[i], v[i], err[i]);
end;

procedure Decorate(var a: array of string);
var i, p: integer;
begin
  for i := 0 to High(a) do
  begin
    p := Pos('a', a[i]);
    if p > 0 then
    begin
      Delete(a[i], p, 1);
      Insert('<A>', a[i], p);
    end
    else
      a[i] := Copy(a[i], 1, 3) + '.';
    a[i][1] := UpCase(a[i][1]);
  end;
end;

procedure Show(const a: array of string);
var i: integer;
begin
  for i := 0 to High(a) do
  begin
    if i > 0 then write(', ');
    write(a[i], '(', Length(a[i]), ')');
  end;
  writeln;
end;

procedure Tally(var e: array of TEntry; const key: string);
var i: integer;
begin
  for i := 0 to High(e) do
    if e[i].key = key then
    begin
      Inc(e[i].count);
      exit;
    end;
  Dec(e[High(e)].count);
end;

procedure Render(const v: array of integer; var s: array of string);
var i: integer;
begin
  for i := 0 to High(v) do
    if i <= High(s) then Str(v[i] * 3:5, s[i]);
end;

begin
  words[1] := 'pear'; words[2] := 'apple'; words[3] := 'fig';
  words[4] := 'banana'; words[5] := 'cherry'; words[6] := 'date';
  SortStrings(words);
  Show(words);
  Decorate(words);
  Show(words);

  numbers[1] := '12'; numbers[2] := '-7'; numbers[3] := '4x'; numbers[4] := '300';
  for i := 1 to 4 do
  begin
    words[i] := numbers[i];
    codes[i] := 0;
  end;
  Parse(words, values, codes);
  for i := 0 to 3 do write(values[i], '/', codes[i + 1], ' ');
  writeln;
  Reverse(values);
  for i := 0 to 3 do write(values[i], ' ');
  writeln;
  Render(values, words);
  Show(words);

  entries[1].key := 'red'; entries[2].key := 'green'; entries[3].key := 'blue';
  for i := 1 to 3 do entries[i].count := 0;
  Tally(entries, 'green');
  Tally(entries, 'green');
  Tally(entries, 'red');
  Tally(entries, 'cyan');
  for i := 1 to 3 do write(entries[i].key, '=', entries[i].count, ' ');
  writeln;
end.
