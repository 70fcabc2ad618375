program ObjLibrary;
{ A lending library: a catalogue object holding an array of book records
  with sets of genres, members with borrowed counts, loans processed in a
  repeat loop by command letters, searches with break and continue in
  nested loops, Exit from inside loops, and a local catalogue object in a
  routine. }
type
  TGenre = (gFiction, gHistory, gScience, gPoetry, gKids);
  TGenres = set of TGenre;

  TBook = record
    title: String[20];
    year: Integer;
    genres: TGenres;
    onLoan: Boolean;
    borrower: Integer;
  end;

  TCatalogue = object
    books: array[1..20] of TBook;
    count: Integer;
    loans: Integer;
    procedure Init;
    procedure Add(const t: String; y: Integer; g: TGenres);
    function Find(const t: String): Integer;
    function Lend(const t: String; member: Integer): Boolean;
    function Return(const t: String): Boolean;
    function CountIn(g: TGenres): Integer;
    procedure List(g: TGenres);
    function Oldest(g: TGenre): Integer;
  end;

const
  GenreNames: array[TGenre] of String[7] = ('fiction', 'history', 'science', 'poetry', 'kids');

procedure TCatalogue.Init;
begin
  count := 0;
  loans := 0;
end;

procedure TCatalogue.Add(const t: String; y: Integer; g: TGenres);
begin
  Inc(count);
  with books[count] do
  begin
    title := t;
    year := y;
    genres := g;
    onLoan := False;
    borrower := 0;
  end;
end;

function TCatalogue.Find(const t: String): Integer;
var
  i: Integer;
begin
  Find := 0;
  for i := 1 to count do
    if books[i].title = t then
    begin
      Find := i;
      Exit;
    end;
end;

function TCatalogue.Lend(const t: String; member: Integer): Boolean;
var
  i: Integer;
begin
  Lend := False;
  i := Find(t);
  if i = 0 then Exit;
  with books[i] do
  begin
    if onLoan then Exit;
    onLoan := True;
    borrower := member;
  end;
  Inc(loans);
  Lend := True;
end;

function TCatalogue.Return(const t: String): Boolean;
var
  i: Integer;
begin
  i := Find(t);
  Return := (i > 0) and books[i].onLoan;
  if (i > 0) and books[i].onLoan then
  begin
    books[i].onLoan := False;
    books[i].borrower := 0;
  end;
end;

function TCatalogue.CountIn(g: TGenres): Integer;
var
  i, n: Integer;
begin
  n := 0;
  for i := 1 to count do
    if books[i].genres * g <> [] then Inc(n);
  CountIn := n;
end;

procedure TCatalogue.List(g: TGenres);
var
  i: Integer;
  k: TGenre;
begin
  for i := 1 to count do
  begin
    if books[i].genres * g = [] then Continue;
    write('  ', books[i].title, ' (', books[i].year, ')');
    for k := gFiction to gKids do
      if k in books[i].genres then write(' ', GenreNames[k]);
    if books[i].onLoan then write(' - on loan to ', books[i].borrower);
    writeln;
  end;
end;

function TCatalogue.Oldest(g: TGenre): Integer;
var
  i, best: Integer;
begin
  best := 0;
  for i := 1 to count do
    if g in books[i].genres then
      if (best = 0) or (books[i].year < books[best].year) then best := i;
  Oldest := best;
end;

var
  cat: TCatalogue;

procedure Process(const script: String);
var
  pos, member: Integer;
  cmd: Char;
  arg: String;
  ok: Boolean;
begin
  pos := 1;
  member := 1;
  repeat
    cmd := script[pos];
    Inc(pos);
    arg := '';
    while (pos <= Length(script)) and (script[pos] <> ';') do
    begin
      arg := arg + script[pos];
      Inc(pos);
    end;
    Inc(pos);
    case cmd of
      'm': member := Ord(arg[1]) - Ord('0');
      'l': begin
             ok := cat.Lend(arg, member);
             writeln('lend ', arg, ' to ', member, ': ', ok);
           end;
      'r': writeln('return ', arg, ': ', cat.Return(arg));
      'q': begin
             writeln('quit');
             Break;
           end;
    else
      writeln('unknown command ', cmd);
    end;
  until pos > Length(script);
end;

function FirstPair(y: Integer): String;
var
  i, j: Integer;
  found: Boolean;
begin
  FirstPair := 'none';
  found := False;
  for i := 1 to cat.count do
  begin
    for j := i + 1 to cat.count do
    begin
      if cat.books[i].genres * cat.books[j].genres = [] then Continue;
      if Abs(cat.books[i].year - cat.books[j].year) <= y then
      begin
        FirstPair := cat.books[i].title + ' & ' + cat.books[j].title;
        found := True;
        Break;
      end;
    end;
    if found then Break;
  end;
end;

procedure Branch;
var
  small: TCatalogue;
  i: Integer;
begin
  small.Init;
  for i := 1 to cat.count do
    if gKids in cat.books[i].genres then
      small.Add(cat.books[i].title, cat.books[i].year, cat.books[i].genres - [gKids]);
  writeln('branch has ', small.count, ' books, ', small.CountIn([gKids]), ' for kids, ',
    small.CountIn([gFiction, gPoetry]), ' fiction or poetry');
  small.List([gFiction..gKids]);
end;

var
  g: TGenre;
  i: Integer;

begin
  cat.Init;
  cat.Add('Old Ships', 1921, [gHistory]);
  cat.Add('Star Maps', 1988, [gScience, gKids]);
  cat.Add('Winter Tales', 1902, [gFiction, gKids]);
  cat.Add('Small Poems', 1950, [gPoetry]);
  cat.Add('The Atom', 1955, [gScience]);
  cat.Add('Long Road', 1949, [gFiction]);
  cat.Add('Rhymes', 1990, [gPoetry, gKids]);
  writeln('books: ', cat.count);
  for g := gFiction to gKids do
  begin
    i := cat.Oldest(g);
    write(GenreNames[g]:8, ': ', cat.CountIn([g]));
    if i > 0 then write(', oldest ', cat.books[i].title);
    writeln;
  end;
  Process('l Star Maps;m3;lThe Atom;lStar Maps;x;rOld Ships;lOld Ships;m2;lRhymes;rStar Maps;q;lLong Road');
  writeln('loans made: ', cat.loans);
  cat.List([gScience, gKids]);
  writeln('close pair within 5 years: ', FirstPair(5));
  writeln('close pair within 1 year: ', FirstPair(1));
  Branch;
end.
