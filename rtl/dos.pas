{ KVR Dos unit for 32-bit x86 Linux: date and time, the environment,
  directory searches, file names, file attributes and times, disk space
  and running programs, through the system unit's system call routine.

  File names are Linux names ('/' separates directories, '\' is taken as
  '/' where a name is split or expanded; case matters). Local time comes
  from the time zone file (TZ, else /etc/localtime) as far as its list of
  changes reaches; without one it is UTC. DosError holds the result of the
  last call (0 done, 2 file not found, 3 path not found, 5 access denied,
  6 invalid handle, 8 not enough memory, 18 no more files). Interrupts
  (Intr, MsDos, GetIntVec, SetIntVec, Keep) do not exist on this system
  and are not declared. }

unit Dos;

interface

const
  { File attributes }
  ReadOnly = $01;
  Hidden = $02;
  SysFile = $04;
  VolumeID = $08;
  Directory = $10;
  Archive = $20;
  AnyFile = $3F;

  { The Mode of a TextRec or FileRec }
  fmClosed = 0;
  fmInput = 1;
  fmOutput = 2;
  fmInOut = 3;

type
  PathStr = String;
  DirStr = String;
  NameStr = String;
  ExtStr = String;
  ComStr = String;

  DateTime = record
    Year, Month, Day, Hour, Min, Sec: Word;
  end;

  SearchRec = record
    Fill: array[1..21] of Byte;
    Attr: Byte;
    Time: LongInt;     { packed local time of the last change }
    Size: LongInt;
    Name: String;
    { the search in progress }
    Handle: Integer;   { the directory's descriptor, -1 when none is open }
    Mask: Byte;        { the attributes searched for }
    Dir: String;       { the directory, with its closing '/' }
    Pattern: String;   { the names searched for, with * and ? }
  end;

var
  DosError: Integer;

procedure GetDate(var Year, Month, Day, DayOfWeek: Word);
procedure GetTime(var Hour, Minute, Second, Sec100: Word);
{ The system clock is not set: DosError becomes 5. }
procedure SetDate(Year, Month, Day: Word);
procedure SetTime(Hour, Minute, Second, Sec100: Word);
procedure GetCBreak(var Break: Boolean);
procedure SetCBreak(Break: Boolean);
procedure GetVerify(var Verify: Boolean);
procedure SetVerify(Verify: Boolean);
function DosVersion: Word;

function GetEnv(EnvVar: String): String;
function EnvCount: Integer;
function EnvStr(Index: Integer): String;

{ Drive 0 is the current directory's file system, 3 (C:) the root's; -1
  for any other drive. Sizes above MaxLongInt bytes are MaxLongInt. }
function DiskFree(Drive: Byte): LongInt;
function DiskSize(Drive: Byte): LongInt;

procedure FindFirst(Path: PathStr; Attr: Word; var S: SearchRec);
procedure FindNext(var S: SearchRec);
procedure FindClose(var S: SearchRec);

procedure FSplit(Path: PathStr; var Dir: DirStr; var Name: NameStr; var Ext: ExtStr);
function FExpand(Path: PathStr): PathStr;
function FSearch(Path: PathStr; DirList: String): PathStr;

procedure GetFAttr(var F: Text; var Attr: Word);
procedure GetFAttr(var F: File; var Attr: Word);
procedure GetFAttr(var F: TypedFile; var Attr: Word);
procedure SetFAttr(var F: Text; Attr: Word);
procedure SetFAttr(var F: File; Attr: Word);
procedure SetFAttr(var F: TypedFile; Attr: Word);
procedure GetFTime(var F: Text; var Time: LongInt);
procedure GetFTime(var F: File; var Time: LongInt);
procedure GetFTime(var F: TypedFile; var Time: LongInt);
procedure SetFTime(var F: Text; Time: LongInt);
procedure SetFTime(var F: File; Time: LongInt);
procedure SetFTime(var F: TypedFile; Time: LongInt);
procedure PackTime(var T: DateTime; var Time: LongInt);
procedure UnpackTime(Time: LongInt; var T: DateTime);

{ Runs the program Path (no shell) with the words of ComLine as its
  arguments (blanks separate them, double quotes group them) and waits for
  it; DosExitCode then gives its exit code (256 + the signal's number when
  a signal ended it). }
procedure Exec(Path: PathStr; ComLine: ComStr);
function DosExitCode: Word;
{ Nothing to swap here (programs call it around Exec). }
procedure SwapVectors;

implementation

const
  MaxZones = 2000;  { changes of the time zone kept }
  EnvSize = 32768;

type
  NameBuf = array[0..511] of Char;
  StatBuf = array[0..23] of Integer;  { struct stat64 }
  DirBuf = array[0..4095] of Char;
  Bytes = array[0..131071] of Char;
  PBytes = ^Bytes;

var
  LastExit: Word;
  BreakOn, VerifyOn: Boolean;
  EnvRead: Boolean;
  EnvLen: Integer;
  EnvSpace: array[0..32767] of Char;
  ZoneRead: Boolean;
  ZoneCount, ZoneTypes: Integer;
  ZoneTimes: array[0..1999] of Integer;
  ZoneType: array[0..1999] of Byte;
  ZoneOffset: array[0..255] of Integer;

function SysCall(Nr, A, B, C: Integer): Integer; external 'systemcall';

{ ---- helpers ---- }

{ The DosError of a failed system call's result (-errno). }
function ErrorOf(R: Integer): Integer;
begin
  case -R of
    2: ErrorOf := 2;
    20, 36, 40: ErrorOf := 3;
    9: ErrorOf := 6;
    12: ErrorOf := 8;
    7: ErrorOf := 10;
    8: ErrorOf := 11;
  else
    ErrorOf := 5;
  end;
end;

procedure ZeroName(const S: String; var Z: NameBuf);
var
  I: Integer;
begin
  for I := 1 to Length(S) do
    if S[I] = '\' then Z[I - 1] := '/' else Z[I - 1] := S[I];
  Z[Length(S)] := #0;
end;

function StatName(const Name: String; var St: StatBuf): Integer;
var
  Z: NameBuf;
  R: Integer;
begin
  ZeroName(Name, Z);
  R := SysCall(195, Integer(@Z), Integer(@St), 0);
  if R < 0 then R := SysCall(196, Integer(@Z), Integer(@St), 0);  { a link to nothing }
  StatName := R;
end;

{ The Dos attributes of a file of that stat and (last part of its) name. }
function AttrOf(var St: StatBuf; const Name: String): Integer;
var
  A, Kind: Integer;
begin
  Kind := St[4] and $F000;
  if Kind = $4000 then A := Directory
  else if Kind = $8000 then A := 0
  else A := SysFile;
  if St[4] and $80 = 0 then A := A or ReadOnly;
  if (Name <> '') and (Name[1] = '.') then A := A or Hidden;  { also . and .. }
  AttrOf := A;
end;

function FileSizeOf(var St: StatBuf): LongInt;
begin
  if (St[12] <> 0) or (St[11] < 0) then FileSizeOf := MaxLongInt
  else FileSizeOf := St[11];
end;

{ ---- time ---- }

function Get32(P: PBytes; I: Integer): Integer;
begin
  Get32 := Ord(P^[I]) shl 24 or Ord(P^[I + 1]) shl 16 or Ord(P^[I + 2]) shl 8 or Ord(P^[I + 3]);
end;

{ Reads the time zone file's changes (the 64-bit part when there is one). }
procedure ReadZone;
const
  Limit = SizeOf(Bytes);
var
  Name: String;
  Z: NameBuf;
  P: PBytes;
  Buf: Pointer;
  H, N, Got, Base, I, K, Times, Types, Chars, Leaps, Std, Ut, Size, Hi, Lo: Integer;
begin
  ZoneRead := True;
  ZoneCount := 0;
  ZoneTypes := 0;
  Name := GetEnv('TZ');
  if (Name <> '') and (Name[1] = ':') then Delete(Name, 1, 1);
  if Name = '' then Name := '/etc/localtime'
  else if Name[1] <> '/' then Name := '/usr/share/zoneinfo/' + Name;
  ZeroName(Name, Z);
  H := SysCall(5, Integer(@Z), 0, 0);
  if H < 0 then Exit;
  GetMem(Buf, Limit);
  P := Buf;
  N := 0;
  repeat
    Got := SysCall(3, H, Integer(Buf) + N, Limit - N);
    if Got > 0 then N := N + Got;
  until (Got <= 0) or (N >= Limit);
  SysCall(6, H, 0, 0);
  Base := 0;
  Size := 4;
  if (N >= 44) and (P^[0] = 'T') and (P^[1] = 'Z') and (P^[2] = 'i') and (P^[3] = 'f') then
  begin
    if P^[4] >= '2' then
    begin
      { skip the 32-bit part for the 64-bit one }
      Times := Get32(P, 32);
      Types := Get32(P, 36);
      Base := 44 + Times * 5 + Types * 6 + Get32(P, 40) + Get32(P, 28) * 8 + Get32(P, 24) + Get32(P, 20);
      Size := 8;
    end;
    if Base + 44 <= N then
    begin
      Ut := Get32(P, Base + 20);
      Std := Get32(P, Base + 24);
      Leaps := Get32(P, Base + 28);
      Times := Get32(P, Base + 32);
      Types := Get32(P, Base + 36);
      Chars := Get32(P, Base + 40);
      if (Times >= 0) and (Types > 0) and (Types <= 256) and
         (Base + 44 + Times * (Size + 1) + Types * 6 + Chars + Leaps * (Size + 4) + Std + Ut <= N) then
      begin
        I := Base + 44 + Times * (Size + 1);
        for K := 0 to Types - 1 do
          ZoneOffset[K] := Get32(P, I + K * 6);
        ZoneTypes := Types;
        for I := 0 to Times - 1 do
          if ZoneCount < MaxZones then
          begin
            if Size = 8 then
            begin
              Hi := Get32(P, Base + 44 + I * 8);
              Lo := Get32(P, Base + 48 + I * 8);
              if Hi < 0 then Lo := -MaxLongInt - 1
              else if (Hi > 0) or (Lo < 0) then Lo := MaxLongInt;
            end
            else
              Lo := Get32(P, Base + 44 + I * 4);
            ZoneTimes[ZoneCount] := Lo;
            K := Ord(P^[Base + 44 + Times * Size + I]);
            if K >= Types then K := 0;
            ZoneType[ZoneCount] := K;
            ZoneCount := ZoneCount + 1;
          end;
      end;
    end;
  end;
  FreeMem(Buf, Limit);
end;

{ Seconds to add to a UTC time (seconds since 1970) for local time. }
function LocalOffset(T: Integer): Integer;
var
  I, K: Integer;
begin
  if not ZoneRead then ReadZone;
  LocalOffset := 0;
  if ZoneTypes = 0 then Exit;
  K := 0;
  for I := 0 to ZoneCount - 1 do
    if ZoneTimes[I] <= T then K := ZoneType[I];
  LocalOffset := ZoneOffset[K];
end;

{ Days since 1970-01-01 of a date, and the other way round. }
function DaysOf(Y, M, D: Integer): Integer;
var
  Era, Yoe, Doy: Integer;
begin
  if M <= 2 then Y := Y - 1;
  if Y >= 0 then Era := Y div 400 else Era := (Y - 399) div 400;
  Yoe := Y - Era * 400;
  if M > 2 then Doy := (153 * (M - 3) + 2) div 5 + D - 1
  else Doy := (153 * (M + 9) + 2) div 5 + D - 1;
  DaysOf := Era * 146097 + Yoe * 365 + Yoe div 4 - Yoe div 100 + Doy - 719468;
end;

procedure DateOf(Days: Integer; var Y, M, D: Integer);
var
  Era, Doe, Yoe, Doy, Mp: Integer;
begin
  Days := Days + 719468;
  if Days >= 0 then Era := Days div 146097 else Era := (Days - 146096) div 146097;
  Doe := Days - Era * 146097;
  Yoe := (Doe - Doe div 1460 + Doe div 36524 - Doe div 146096) div 365;
  Y := Yoe + Era * 400;
  Doy := Doe - (365 * Yoe + Yoe div 4 - Yoe div 100);
  Mp := (5 * Doy + 2) div 153;
  D := Doy - (153 * Mp + 2) div 5 + 1;
  if Mp < 10 then M := Mp + 3 else M := Mp - 9;
  if M <= 2 then Y := Y + 1;
end;

{ A time in seconds since 1970 (local) as a DateTime. }
procedure SplitTime(T: Integer; var DT: DateTime);
var
  Days, Secs, Y, M, D: Integer;
begin
  if T >= 0 then Days := T div 86400 else Days := (T - 86399) div 86400;
  Secs := T - Days * 86400;
  DateOf(Days, Y, M, D);
  DT.Year := Y;
  DT.Month := M;
  DT.Day := D;
  DT.Hour := Secs div 3600;
  DT.Min := Secs mod 3600 div 60;
  DT.Sec := Secs mod 60;
end;

{ A file's time (UTC seconds) as packed local time. }
function PackedFileTime(T: Integer): LongInt;
var
  DT: DateTime;
  P: LongInt;
begin
  SplitTime(T + LocalOffset(T), DT);
  if DT.Year < 1980 then
  begin
    DT.Year := 1980; DT.Month := 1; DT.Day := 1; DT.Hour := 0; DT.Min := 0; DT.Sec := 0;
  end
  else if DT.Year > 2107 then
    DT.Year := 2107;
  PackTime(DT, P);
  PackedFileTime := P;
end;

procedure Now(var T, Usec: Integer);
var
  Tv: array[0..1] of Integer;
begin
  Tv[0] := 0;
  Tv[1] := 0;
  SysCall(78, Integer(@Tv), 0, 0);
  T := Tv[0] + LocalOffset(Tv[0]);
  Usec := Tv[1];
end;

procedure GetDate(var Year, Month, Day, DayOfWeek: Word);
var
  T, U, Days: Integer;
  DT: DateTime;
begin
  Now(T, U);
  SplitTime(T, DT);
  Year := DT.Year;
  Month := DT.Month;
  Day := DT.Day;
  if T >= 0 then Days := T div 86400 else Days := (T - 86399) div 86400;
  DayOfWeek := ((Days mod 7) + 11) mod 7;  { 1970-01-01 was a Thursday (4) }
end;

procedure GetTime(var Hour, Minute, Second, Sec100: Word);
var
  T, U: Integer;
  DT: DateTime;
begin
  Now(T, U);
  SplitTime(T, DT);
  Hour := DT.Hour;
  Minute := DT.Min;
  Second := DT.Sec;
  Sec100 := U div 10000;
end;

procedure SetDate(Year, Month, Day: Word);
begin
  DosError := 5;
end;

procedure SetTime(Hour, Minute, Second, Sec100: Word);
begin
  DosError := 5;
end;

procedure GetCBreak(var Break: Boolean);
begin
  Break := BreakOn;
end;

procedure SetCBreak(Break: Boolean);
begin
  BreakOn := Break;
end;

procedure GetVerify(var Verify: Boolean);
begin
  Verify := VerifyOn;
end;

procedure SetVerify(Verify: Boolean);
begin
  VerifyOn := Verify;
end;

procedure PackTime(var T: DateTime; var Time: LongInt);
begin
  Time := LongInt(T.Year - 1980) shl 25 or LongInt(T.Month and 15) shl 21 or LongInt(T.Day and 31) shl 16 or
          (T.Hour and 31) shl 11 or (T.Min and 63) shl 5 or (T.Sec and 63) shr 1;
end;

procedure UnpackTime(Time: LongInt; var T: DateTime);
begin
  T.Year := (Time shr 25) and 127 + 1980;
  T.Month := (Time shr 21) and 15;
  T.Day := (Time shr 16) and 31;
  T.Hour := (Time shr 11) and 31;
  T.Min := (Time shr 5) and 63;
  T.Sec := (Time and 31) * 2;
end;

function DosVersion: Word;
var
  U: array[0..389] of Char;
  I, Major, Minor: Integer;
begin
  DosVersion := 0;
  if SysCall(122, Integer(@U), 0, 0) < 0 then Exit;
  I := 130;  { the release: "6.1.0-..." }
  Major := 0;
  while (U[I] >= '0') and (U[I] <= '9') do
  begin
    Major := Major * 10 + Ord(U[I]) - Ord('0');
    I := I + 1;
  end;
  Minor := 0;
  if U[I] = '.' then
  begin
    I := I + 1;
    while (U[I] >= '0') and (U[I] <= '9') do
    begin
      Minor := Minor * 10 + Ord(U[I]) - Ord('0');
      I := I + 1;
    end;
  end;
  DosVersion := (Minor and 255) shl 8 + (Major and 255);
end;

{ ---- the environment ---- }

procedure ReadEnv;
var
  Z: NameBuf;
  H, Got: Integer;
begin
  EnvRead := True;
  EnvLen := 0;
  ZeroName('/proc/self/environ', Z);
  H := SysCall(5, Integer(@Z), 0, 0);
  if H < 0 then Exit;
  repeat
    Got := SysCall(3, H, Integer(@EnvSpace) + EnvLen, EnvSize - 1 - EnvLen);
    if Got > 0 then EnvLen := EnvLen + Got;
  until (Got <= 0) or (EnvLen >= EnvSize - 1);
  SysCall(6, H, 0, 0);
  { a cut last entry is dropped }
  while (EnvLen > 0) and (EnvSpace[EnvLen - 1] <> #0) do EnvLen := EnvLen - 1;
end;

{ Where the Index-th entry (from 1) starts, or -1. }
function EnvStart(Index: Integer): Integer;
var
  I, K: Integer;
begin
  if not EnvRead then ReadEnv;
  EnvStart := -1;
  if Index < 1 then Exit;
  I := 0;
  K := 1;
  while (I < EnvLen) and (K < Index) do
  begin
    if EnvSpace[I] = #0 then K := K + 1;
    I := I + 1;
  end;
  if I < EnvLen then EnvStart := I;
end;

function EnvCount: Integer;
var
  I, K: Integer;
begin
  if not EnvRead then ReadEnv;
  K := 0;
  for I := 0 to EnvLen - 1 do
    if EnvSpace[I] = #0 then K := K + 1;
  EnvCount := K;
end;

function TextAt(I: Integer): String;
var
  S: String;
begin
  S := '';
  while (I < EnvLen) and (EnvSpace[I] <> #0) and (Length(S) < 255) do
  begin
    S := S + EnvSpace[I];
    I := I + 1;
  end;
  TextAt := S;
end;

function EnvStr(Index: Integer): String;
var
  I: Integer;
begin
  I := EnvStart(Index);
  if I < 0 then EnvStr := '' else EnvStr := TextAt(I);
end;

function GetEnv(EnvVar: String): String;
var
  I, K, N: Integer;
begin
  GetEnv := '';
  N := EnvCount;
  for K := 1 to N do
  begin
    I := EnvStart(K);
    if (I + Length(EnvVar) < EnvLen) and (EnvSpace[I + Length(EnvVar)] = '=') then
    begin
      N := 1;
      while (N <= Length(EnvVar)) and (EnvSpace[I + N - 1] = EnvVar[N]) do N := N + 1;
      if N > Length(EnvVar) then
      begin
        GetEnv := TextAt(I + Length(EnvVar) + 1);
        Exit;
      end;
    end;
  end;
end;

{ ---- disks ---- }

function DiskBytes(Drive: Byte; Field: Integer): LongInt;
var
  Buf: array[0..20] of Integer;  { struct statfs64 }
  Z: NameBuf;
  V: Double;
  Lo: Double;
begin
  DiskBytes := -1;
  if Drive = 0 then ZeroName('.', Z)
  else if Drive = 3 then ZeroName('/', Z)
  else Exit;
  if SysCall(268, Integer(@Z), SizeOf(Buf), Integer(@Buf)) < 0 then Exit;
  Lo := Buf[Field];
  if Lo < 0 then Lo := Lo + 4294967296.0;
  V := (Buf[Field + 1] * 4294967296.0 + Lo) * Buf[1];
  if V > MaxLongInt then DiskBytes := MaxLongInt else DiskBytes := Trunc(V);
end;

function DiskFree(Drive: Byte): LongInt;
begin
  DiskFree := DiskBytes(Drive, 6);  { blocks free to every user }
end;

function DiskSize(Drive: Byte): LongInt;
begin
  DiskSize := DiskBytes(Drive, 2);
end;

{ ---- directory searches ---- }

{ Whether Name fits Pattern: * stands for any characters, ? for one;
  *.* for every name. }
function Matches(const Name, Pattern: String): Boolean;
var
  N, P, StarP, StarN: Integer;
begin
  if Pattern = '*.*' then
  begin
    Matches := True;
    Exit;
  end;
  N := 1;
  P := 1;
  StarP := 0;
  StarN := 0;
  Matches := False;
  while N <= Length(Name) do
  begin
    if (P <= Length(Pattern)) and ((Pattern[P] = '?') or (Pattern[P] = Name[N])) then
    begin
      P := P + 1;
      N := N + 1;
    end
    else if (P <= Length(Pattern)) and (Pattern[P] = '*') then
    begin
      StarP := P;
      StarN := N;
      P := P + 1;
    end
    else if StarP > 0 then
    begin
      P := StarP + 1;
      StarN := StarN + 1;
      N := StarN;
    end
    else
      Exit;
  end;
  while (P <= Length(Pattern)) and (Pattern[P] = '*') do P := P + 1;
  Matches := P > Length(Pattern);
end;

{ Fills S with the file Name of S.Dir when its attributes are searched for. }
function Take(var S: SearchRec; const Name: String): Boolean;
var
  St: StatBuf;
  A: Integer;
begin
  Take := False;
  if StatName(S.Dir + Name, St) < 0 then Exit;
  A := AttrOf(St, Name);
  if A and (Hidden or SysFile or Directory) and not S.Mask <> 0 then Exit;
  S.Attr := A;
  S.Time := PackedFileTime(St[18]);
  S.Size := FileSizeOf(St);
  S.Name := Name;
  Take := True;
end;

procedure FindClose(var S: SearchRec);
begin
  if S.Handle >= 0 then SysCall(6, S.Handle, 0, 0);
  S.Handle := -1;
end;

procedure FindNext(var S: SearchRec);
var
  Buf: DirBuf;
  Pos, Len, Next, I: Integer;
  Name: String;
begin
  DosError := 18;
  if S.Handle < 0 then Exit;
  repeat
    Len := SysCall(220, S.Handle, Integer(@Buf), SizeOf(Buf));  { getdents64 }
    Pos := 0;
    while Pos < Len do
    begin
      Next := Ord(Buf[Pos + 16]) + Ord(Buf[Pos + 17]) * 256;
      Name := '';
      I := Pos + 19;
      while (Buf[I] <> #0) and (Length(Name) < 255) do
      begin
        Name := Name + Buf[I];
        I := I + 1;
      end;
      if Matches(Name, S.Pattern) and Take(S, Name) then
      begin
        { the next search goes on after this entry }
        SysCall(19, S.Handle, PInteger(@Buf[Pos + 8])^, 0);
        DosError := 0;
        Exit;
      end;
      if Next <= 0 then Len := 0;
      Pos := Pos + Next;
    end;
  until Len <= 0;
  FindClose(S);
end;

procedure FindFirst(Path: PathStr; Attr: Word; var S: SearchRec);
var
  I: Integer;
  Z: NameBuf;
  Wild: Boolean;
begin
  S.Handle := -1;
  S.Mask := Attr;
  for I := 1 to Length(Path) do
    if Path[I] = '\' then Path[I] := '/';
  I := Length(Path);
  while (I > 0) and (Path[I] <> '/') do I := I - 1;
  S.Dir := Copy(Path, 1, I);
  S.Pattern := Copy(Path, I + 1, 255);
  DosError := 18;
  if (Attr = VolumeID) or (S.Pattern = '') then Exit;
  Wild := (Pos('*', S.Pattern) > 0) or (Pos('?', S.Pattern) > 0);
  if not Wild then
  begin
    if Take(S, S.Pattern) then DosError := 0;
    Exit;
  end;
  if S.Dir = '' then ZeroName('.', Z) else ZeroName(S.Dir, Z);
  I := SysCall(5, Integer(@Z), $10000, 0);  { O_RDONLY, O_DIRECTORY }
  if I < 0 then
  begin
    DosError := 3;
    Exit;
  end;
  S.Handle := I;
  FindNext(S);
end;

{ ---- file names ---- }

procedure FSplit(Path: PathStr; var Dir: DirStr; var Name: NameStr; var Ext: ExtStr);
var
  I, D, E: Integer;
begin
  for I := 1 to Length(Path) do
    if Path[I] = '\' then Path[I] := '/';
  D := Length(Path);
  while (D > 0) and (Path[D] <> '/') do D := D - 1;
  E := Length(Path) + 1;
  for I := Length(Path) downto D + 1 do
    if (Path[I] = '.') and (E > Length(Path)) then E := I;
  Dir := Copy(Path, 1, D);
  Name := Copy(Path, D + 1, E - D - 1);
  Ext := Copy(Path, E, 255);
end;

function FExpand(Path: PathStr): PathStr;
var
  S, Part: String;
  I, K: Integer;
  Trail: Boolean;
begin
  for I := 1 to Length(Path) do
    if Path[I] = '\' then Path[I] := '/';
  if (Length(Path) = 0) or (Path[1] <> '/') then
  begin
    GetDir(0, S);
    Path := S + '/' + Path;
  end;
  Trail := Path[Length(Path)] = '/';
  { the parts one by one: . stays, .. goes back one }
  S := '';
  I := 1;
  while I <= Length(Path) do
  begin
    Part := '';
    while (I <= Length(Path)) and (Path[I] <> '/') do
    begin
      Part := Part + Path[I];
      I := I + 1;
    end;
    I := I + 1;
    if Part = '..' then
    begin
      K := Length(S);
      while (K > 0) and (S[K] <> '/') do K := K - 1;
      if K > 0 then S := Copy(S, 1, K - 1);
    end
    else if (Part <> '') and (Part <> '.') then
      S := S + '/' + Part;
  end;
  if S = '' then S := '/'
  else if Trail then S := S + '/';
  FExpand := S;
end;

function FSearch(Path: PathStr; DirList: String): PathStr;
var
  St: StatBuf;
  I: Integer;
  Dir: String;

  function Found(const Name: String): Boolean;
  begin
    Found := (StatName(Name, St) >= 0) and (St[4] and $F000 <> $4000);
  end;

begin
  FSearch := '';
  if Path = '' then Exit;
  if Found(Path) then
  begin
    FSearch := Path;
    Exit;
  end;
  if Path[1] = '/' then Exit;
  I := 1;
  while I <= Length(DirList) do
  begin
    Dir := '';
    while (I <= Length(DirList)) and (DirList[I] <> ';') and (DirList[I] <> ':') do
    begin
      Dir := Dir + DirList[I];
      I := I + 1;
    end;
    I := I + 1;
    if Dir <> '' then
    begin
      if (Dir[Length(Dir)] <> '/') and (Dir[Length(Dir)] <> '\') then Dir := Dir + '/';
      if Found(Dir + Path) then
      begin
        FSearch := Dir + Path;
        Exit;
      end;
    end;
  end;
end;

{ ---- file attributes and times ---- }

procedure NameAttr(const Name: String; var Attr: Word);
var
  St: StatBuf;
  R, I: Integer;
begin
  Attr := 0;
  R := StatName(Name, St);
  if R < 0 then
  begin
    DosError := ErrorOf(R);
    if DosError = 2 then DosError := 3;  { no such file: an invalid path }
    Exit;
  end;
  I := Length(Name);
  while (I > 0) and (Name[I] <> '/') do I := I - 1;
  Attr := AttrOf(St, Copy(Name, I + 1, 255));
  DosError := 0;
end;

procedure SetNameAttr(const Name: String; Attr: Word);
var
  St: StatBuf;
  Z: NameBuf;
  R, Mode: Integer;
begin
  if Attr and (VolumeID or Directory) <> 0 then
  begin
    DosError := 5;
    Exit;
  end;
  R := StatName(Name, St);
  if R >= 0 then
  begin
    Mode := St[4] and $FFF;
    if Attr and ReadOnly <> 0 then Mode := Mode and not $92 else Mode := Mode or $80;
    ZeroName(Name, Z);
    R := SysCall(15, Integer(@Z), Mode, 0);
  end;
  if R < 0 then DosError := ErrorOf(R) else DosError := 0;
end;

procedure HandleTime(Handle: Integer; var Time: LongInt);
var
  St: StatBuf;
  R: Integer;
begin
  Time := 0;
  R := SysCall(197, Handle, Integer(@St), 0);  { fstat64 }
  if R < 0 then
  begin
    DosError := 6;
    Exit;
  end;
  Time := PackedFileTime(St[18]);
  DosError := 0;
end;

procedure SetHandleTime(Handle: Integer; Time: LongInt);
var
  DT: DateTime;
  T: Integer;
  Tv: array[0..3] of Integer;
begin
  UnpackTime(Time, DT);
  T := DaysOf(DT.Year, DT.Month, DT.Day) * 86400 + DT.Hour * 3600 + DT.Min * 60 + DT.Sec;
  T := T - LocalOffset(T - LocalOffset(T));
  Tv[0] := T;
  Tv[1] := 0;
  Tv[2] := T;
  Tv[3] := 0;
  if SysCall(299, Handle, 0, Integer(@Tv)) < 0 then DosError := 6 else DosError := 0;  { futimesat }
end;

procedure GetFAttr(var F: Text; var Attr: Word);
begin
  NameAttr(TextRec(F).Name, Attr);
end;

procedure GetFAttr(var F: File; var Attr: Word);
begin
  NameAttr(FileRec(F).Name, Attr);
end;

procedure GetFAttr(var F: TypedFile; var Attr: Word);
begin
  NameAttr(FileRec(F).Name, Attr);
end;

procedure SetFAttr(var F: Text; Attr: Word);
begin
  SetNameAttr(TextRec(F).Name, Attr);
end;

procedure SetFAttr(var F: File; Attr: Word);
begin
  SetNameAttr(FileRec(F).Name, Attr);
end;

procedure SetFAttr(var F: TypedFile; Attr: Word);
begin
  SetNameAttr(FileRec(F).Name, Attr);
end;

{ Text written so far goes to the file first, so that its time is the one
  set or read. }
procedure GetFTime(var F: Text; var Time: LongInt);
begin
  if TextRec(F).Mode = fmOutput then Flush(F);
  HandleTime(TextRec(F).Handle, Time);
end;

procedure GetFTime(var F: File; var Time: LongInt);
begin
  if FileRec(F).Mode = fmInOut then Seek(F, FilePos(F));
  HandleTime(FileRec(F).Handle, Time);
end;

procedure GetFTime(var F: TypedFile; var Time: LongInt);
begin
  if FileRec(F).Mode = fmInOut then Seek(F, FilePos(F));
  HandleTime(FileRec(F).Handle, Time);
end;

procedure SetFTime(var F: Text; Time: LongInt);
begin
  if TextRec(F).Mode = fmOutput then Flush(F);
  SetHandleTime(TextRec(F).Handle, Time);
end;

procedure SetFTime(var F: File; Time: LongInt);
begin
  if FileRec(F).Mode = fmInOut then Seek(F, FilePos(F));
  SetHandleTime(FileRec(F).Handle, Time);
end;

procedure SetFTime(var F: TypedFile; Time: LongInt);
begin
  if FileRec(F).Mode = fmInOut then Seek(F, FilePos(F));
  SetHandleTime(FileRec(F).Handle, Time);
end;

{ ---- running programs ---- }

procedure Exec(Path: PathStr; ComLine: ComStr);
var
  Z: NameBuf;
  Args: array[0..511] of Char;
  Argv: array[0..130] of Integer;  { the path, at most 128 words, nil }
  Envp: array[0..1024] of Integer;
  I, N, A, Pid, R, Status: Integer;
  Quoted: Boolean;
begin
  DosError := 0;
  LastExit := 0;
  ZeroName(Path, Z);
  R := SysCall(33, Integer(@Z), 1, 0);  { access: may it be run? }
  if R < 0 then
  begin
    DosError := ErrorOf(R);
    Exit;
  end;
  { the arguments: the path, then the words of ComLine }
  Argv[0] := Integer(@Z);
  N := 1;
  A := 0;
  I := 1;
  while I <= Length(ComLine) do
  begin
    while (I <= Length(ComLine)) and ((ComLine[I] = ' ') or (ComLine[I] = #9)) do I := I + 1;
    if I > Length(ComLine) then Break;
    Argv[N] := Integer(@Args[A]);
    N := N + 1;
    Quoted := False;
    while (I <= Length(ComLine)) and (Quoted or ((ComLine[I] <> ' ') and (ComLine[I] <> #9))) do
    begin
      if ComLine[I] = '"' then
        Quoted := not Quoted
      else
      begin
        Args[A] := ComLine[I];
        A := A + 1;
      end;
      I := I + 1;
    end;
    Args[A] := #0;
    A := A + 1;
  end;
  Argv[N] := 0;
  { the environment as this program has it }
  N := EnvCount;
  if N > 1024 then N := 1024;
  for I := 1 to N do
    Envp[I - 1] := Integer(@EnvSpace[EnvStart(I)]);
  Envp[N] := 0;
  { what this program wrote so far comes first }
  if TextRec(Output).Mode = fmOutput then Flush(Output);
  if TextRec(ErrOutput).Mode = fmOutput then Flush(ErrOutput);
  Pid := SysCall(2, 0, 0, 0);  { fork }
  if Pid = 0 then
  begin
    SysCall(11, Integer(@Z), Integer(@Argv), Integer(@Envp));  { execve }
    SysCall(1, 127, 0, 0);
  end;
  if Pid < 0 then
  begin
    DosError := 8;
    Exit;
  end;
  repeat
    Status := 0;
    R := SysCall(7, Pid, Integer(@Status), 0);  { waitpid }
  until R <> -4;
  if R < 0 then
    DosError := ErrorOf(R)
  else if Status and $7F = 0 then
    LastExit := (Status shr 8) and 255
  else
    LastExit := 256 + Status and $7F;
end;

function DosExitCode: Word;
begin
  DosExitCode := LastExit;
end;

procedure SwapVectors;
begin
end;

begin
  DosError := 0;
  LastExit := 0;
  BreakOn := True;
  VerifyOn := False;
end.
