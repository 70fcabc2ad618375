{ The Dos unit on a directory the program makes itself: FindFirst and
  FindNext with wildcards and attributes, file attributes and times, FSplit,
  FExpand and FSearch; everything made is removed again. The expected
  output is the second compiler's but for the read-only line, written by
  hand: its SetFAttr leaves the file writable. }
program DosFiles;

uses Dos;

const
  Base = 'dosfiles.tmp';

var
  Names: array[1..20] of String;
  Count: Integer;
  F: Text;
  B: file of Byte;
  Attr: Word;
  T, T2: LongInt;
  DT: DateTime;
  S: SearchRec;
  Here, D: DirStr;
  N: NameStr;
  E: ExtStr;

procedure MakeFile(const Name: String; Size: Integer);
var
  I: Integer;
begin
  Assign(F, Base + '/' + Name);
  Rewrite(F);
  for I := 1 to Size do Write(F, Chr(Ord('a') + I mod 26));
  Close(F);
end;

function AttrText(A: Integer): String;
var
  R: String;
begin
  R := '';
  if A and Directory <> 0 then R := R + 'D';
  if A and ReadOnly <> 0 then R := R + 'R';
  if A and Hidden <> 0 then R := R + 'H';
  if A and SysFile <> 0 then R := R + 'S';
  if R = '' then R := '-';
  AttrText := R;
end;

{ The names found, sorted, with the size of each file. }
procedure List(const Pattern: String; A: Word);
var
  I, J: Integer;
  W: String;
  Sizes: array[1..20] of LongInt;
  Attrs: array[1..20] of Integer;
  K: LongInt;
begin
  Count := 0;
  FindFirst(Base + '/' + Pattern, A, S);
  while DosError = 0 do
  begin
    Inc(Count);
    Names[Count] := S.Name;
    Attrs[Count] := S.Attr;
    if S.Attr and Directory <> 0 then Sizes[Count] := -1 else Sizes[Count] := S.Size;
    FindNext(S);
  end;
  FindClose(S);
  for I := 1 to Count - 1 do
    for J := I + 1 to Count do
      if Names[J] < Names[I] then
      begin
        W := Names[I]; Names[I] := Names[J]; Names[J] := W;
        K := Sizes[I]; Sizes[I] := Sizes[J]; Sizes[J] := K;
        K := Attrs[I]; Attrs[I] := Attrs[J]; Attrs[J] := K;
      end;
  Write(Pattern:10, ' ', A:2, ':');
  for I := 1 to Count do
  begin
    Write(' ', Names[I], '/', AttrText(Attrs[I]));
    if Sizes[I] >= 0 then Write('/', Sizes[I]);
  end;
  WriteLn(' (', Count, ', DosError ', DosError, ')');
end;

begin
  MkDir(Base);
  MakeFile('alpha.txt', 10);
  MakeFile('beta.txt', 200);
  MakeFile('gamma.pas', 0);
  MakeFile('readme', 5);
  MakeFile('.hidden', 3);
  MakeFile('Upper.TXT', 1);
  MkDir(Base + '/sub');
  MakeFile('sub/inner.txt', 7);

  List('*.txt', 0);
  List('*', 0);
  List('*', AnyFile);
  List('?eta.*', AnyFile);
  List('*a*', Directory);
  List('s*', 0);
  List('s*', Directory);
  List('sub', Directory);
  List('readme', 0);
  List('nothing*', AnyFile);
  List('*.TXT', AnyFile);
  List('sub/*.txt', AnyFile);

  { attributes }
  Assign(F, Base + '/readme');
  SetFAttr(F, ReadOnly);
  GetFAttr(F, Attr);
  WriteLn('readme read-only: ', AttrText(Attr), ' ', DosError);
  SetFAttr(F, 0);
  GetFAttr(F, Attr);
  WriteLn('readme writable: ', AttrText(Attr), ' ', DosError);
  Assign(F, Base + '/sub');
  GetFAttr(F, Attr);
  WriteLn('sub: ', AttrText(Attr), ' ', DosError);
  Assign(F, Base + '/missing');
  GetFAttr(F, Attr);
  WriteLn('missing: ', DosError);

  { times }
  DT.Year := 2001; DT.Month := 2; DT.Day := 3;
  DT.Hour := 4; DT.Min := 5; DT.Sec := 6;
  PackTime(DT, T);
  Assign(F, Base + '/alpha.txt');
  Reset(F);
  SetFTime(F, T);
  Close(F);
  Reset(F);
  GetFTime(F, T2);
  Close(F);
  UnpackTime(T2, DT);
  WriteLn('alpha.txt time: ', T2 = T, ' ', DT.Year, '-', DT.Month, '-', DT.Day, ' ', DT.Hour, ':', DT.Min, ':', DT.Sec);
  DT.Year := 2019; DT.Month := 12; DT.Day := 31;
  DT.Hour := 23; DT.Min := 59; DT.Sec := 58;
  PackTime(DT, T);
  Assign(B, Base + '/beta.txt');
  Reset(B);
  SetFTime(B, T);
  Close(B);
  FindFirst(Base + '/beta.txt', 0, S);
  UnpackTime(S.Time, DT);
  WriteLn('beta.txt time: ', S.Time = T, ' ', DT.Year, '-', DT.Month, '-', DT.Day, ' ', DT.Hour, ':', DT.Min, ':', DT.Sec);
  FindClose(S);

  { names }
  FSplit(Base + '/sub/inner.txt', D, N, E);
  WriteLn('[', D, '] [', N, '] [', E, ']');
  FSplit('archive.tar.gz', D, N, E);
  WriteLn('[', D, '] [', N, '] [', E, ']');
  FSplit('/etc/', D, N, E);
  WriteLn('[', D, '] [', N, '] [', E, ']');
  FSplit('noext', D, N, E);
  WriteLn('[', D, '] [', N, '] [', E, ']');
  Here := FExpand('.');
  D := FExpand(Base + '/sub/../alpha.txt');
  WriteLn(Copy(D, 1, Length(Here)) = Here, ' ', Copy(D, Length(Here) + 1, 255));
  WriteLn(FExpand('/a/./b/../c/'), ' ', FExpand('/a/b/..'), ' ', FExpand('/'));
  WriteLn('[', FSearch('alpha.txt', 'nowhere;' + Base + '/sub;' + Base), ']');
  WriteLn('[', FSearch('inner.txt', Base), ']');
  WriteLn('[', FSearch('inner.txt', Base + ';' + Base + '/sub'), ']');
  WriteLn('[', FSearch('sub', Base), ']');

  { cleaning up }
  List('*', AnyFile);

  Assign(F, Base + '/sub/inner.txt'); Erase(F);
  RmDir(Base + '/sub');
  FindFirst(Base + '/*', AnyFile - Directory, S);
  while DosError = 0 do
  begin
    Assign(F, Base + '/' + S.Name);
    Erase(F);
    FindNext(S);
  end;
  RmDir(Base);
  FindFirst(Base, AnyFile, S);
  WriteLn('removed: ', DosError);
end.
