{ KVR Strings unit: routines on null-terminated strings, reached through
  PChar (a pointer to the first character; the string ends at the first
  #0). A zero-based array of characters or a string constant may be given
  wherever a PChar is taken. Lengths are counted in characters; nil counts
  as an empty string for reading, never as a place to write. }

unit Strings;

interface

{ The number of characters before the #0. }
function StrLen(Str: PChar): Integer;
{ A pointer to the #0 that ends Str. }
function StrEnd(Str: PChar): PChar;
{ Copies Count characters (the #0 is not looked at), also into an
  overlapping area; returns Dest. }
function StrMove(Dest, Source: PChar; Count: Integer): PChar;
{ Copies Source with its #0 into Dest; returns Dest. }
function StrCopy(Dest, Source: PChar): PChar;
{ As StrCopy, but returns a pointer to the #0 at the end of Dest. }
function StrECopy(Dest, Source: PChar): PChar;
{ Copies at most MaxLen characters of Source and a #0; returns Dest. }
function StrLCopy(Dest, Source: PChar; MaxLen: Integer): PChar;
{ Copies a Pascal string into Dest with a #0 after it; returns Dest. }
function StrPCopy(Dest: PChar; const Source: String): PChar;
{ Appends Source to Dest; returns Dest. }
function StrCat(Dest, Source: PChar): PChar;
{ Appends Source to Dest so that Dest holds at most MaxLen characters
  (not counting its #0); returns Dest. }
function StrLCat(Dest, Source: PChar; MaxLen: Integer): PChar;
{ Comparisons: below 0 when Str1 sorts before Str2, 0 when they are equal,
  above 0 after it (the difference of the first characters that differ).
  The I forms ignore the case of letters, the L forms compare at most
  MaxLen characters. }
function StrComp(Str1, Str2: PChar): Integer;
function StrIComp(Str1, Str2: PChar): Integer;
function StrLComp(Str1, Str2: PChar; MaxLen: Integer): Integer;
function StrLIComp(Str1, Str2: PChar; MaxLen: Integer): Integer;
{ The first place of Str2 in Str1, or nil. }
function StrPos(Str1, Str2: PChar): PChar;
{ The first (StrScan) or last (StrRScan) place of Chr in Str, or nil; #0
  finds the terminator. }
function StrScan(Str: PChar; Chr: Char): PChar;
function StrRScan(Str: PChar; Chr: Char): PChar;
{ Convert the letters of Str in place; return Str. }
function StrUpper(Str: PChar): PChar;
function StrLower(Str: PChar): PChar;
{ Str as a Pascal string (its first 255 characters). }
function StrPas(Str: PChar): String;
{ A copy of Str on the heap (StrLen + 1 bytes); nil for nil or an empty
  string. Release it with StrDispose. }
function StrNew(Str: PChar): PChar;
procedure StrDispose(Str: PChar);

implementation

function StrLen(Str: PChar): Integer;
var
  N: Integer;
begin
  N := 0;
  if Str <> nil then
    while Str[N] <> #0 do Inc(N);
  StrLen := N;
end;

function StrEnd(Str: PChar): PChar;
begin
  StrEnd := Str + StrLen(Str);
end;

function StrMove(Dest, Source: PChar; Count: Integer): PChar;
begin
  if Count > 0 then Move(Source^, Dest^, Count);
  StrMove := Dest;
end;

function StrCopy(Dest, Source: PChar): PChar;
begin
  StrCopy := StrMove(Dest, Source, StrLen(Source));
  Dest[StrLen(Source)] := #0;
end;

function StrECopy(Dest, Source: PChar): PChar;
var
  N: Integer;
begin
  N := StrLen(Source);
  StrMove(Dest, Source, N);
  Dest[N] := #0;
  StrECopy := Dest + N;
end;

function StrLCopy(Dest, Source: PChar; MaxLen: Integer): PChar;
var
  N: Integer;
begin
  N := 0;
  if Source <> nil then
    while (N < MaxLen) and (Source[N] <> #0) do
    begin
      Dest[N] := Source[N];
      Inc(N);
    end;
  Dest[N] := #0;
  StrLCopy := Dest;
end;

function StrPCopy(Dest: PChar; const Source: String): PChar;
var
  I: Integer;
begin
  for I := 1 to Length(Source) do Dest[I - 1] := Source[I];
  Dest[Length(Source)] := #0;
  StrPCopy := Dest;
end;

function StrCat(Dest, Source: PChar): PChar;
begin
  StrCopy(StrEnd(Dest), Source);
  StrCat := Dest;
end;

function StrLCat(Dest, Source: PChar; MaxLen: Integer): PChar;
var
  N: Integer;
begin
  N := StrLen(Dest);
  if N < MaxLen then StrLCopy(Dest + N, Source, MaxLen - N);
  StrLCat := Dest;
end;

function UpperChar(C: Char): Char;
begin
  if (C >= 'a') and (C <= 'z') then C := Chr(Ord(C) - 32);
  UpperChar := C;
end;

function LowerChar(C: Char): Char;
begin
  if (C >= 'A') and (C <= 'Z') then C := Chr(Ord(C) + 32);
  LowerChar := C;
end;

{ The comparisons: nil reads as an empty string; at most MaxLen
  characters (a negative MaxLen: no limit); the case of letters ignored
  when Fold. }
function Compare(Str1, Str2: PChar; MaxLen: Integer; Fold: Boolean): Integer;
const
  Empty: Char = #0;
var
  I: Integer;
  A, B: Char;
begin
  if Str1 = nil then Str1 := @Empty;
  if Str2 = nil then Str2 := @Empty;
  I := 0;
  repeat
    if I = MaxLen then
    begin
      Compare := 0;
      Exit;
    end;
    A := Str1[I];
    B := Str2[I];
    if Fold then
    begin
      A := UpperChar(A);
      B := UpperChar(B);
    end;
    Inc(I);
  until (A <> B) or (A = #0);
  Compare := Ord(A) - Ord(B);
end;

function StrComp(Str1, Str2: PChar): Integer;
begin
  StrComp := Compare(Str1, Str2, -1, False);
end;

function StrIComp(Str1, Str2: PChar): Integer;
begin
  StrIComp := Compare(Str1, Str2, -1, True);
end;

function StrLComp(Str1, Str2: PChar; MaxLen: Integer): Integer;
begin
  if MaxLen < 0 then MaxLen := 0;
  StrLComp := Compare(Str1, Str2, MaxLen, False);
end;

function StrLIComp(Str1, Str2: PChar; MaxLen: Integer): Integer;
begin
  if MaxLen < 0 then MaxLen := 0;
  StrLIComp := Compare(Str1, Str2, MaxLen, True);
end;

function StrPos(Str1, Str2: PChar): PChar;
var
  I, N, L: Integer;
begin
  StrPos := nil;
  if (Str1 = nil) or (Str2 = nil) then Exit;
  N := StrLen(Str2);
  L := StrLen(Str1);
  for I := 0 to L - N do
    if Compare(Str1 + I, Str2, N, False) = 0 then
    begin
      StrPos := Str1 + I;
      Exit;
    end;
end;

function StrScan(Str: PChar; Chr: Char): PChar;
var
  I: Integer;
begin
  StrScan := nil;
  if Str = nil then Exit;
  I := 0;
  while (Str[I] <> Chr) and (Str[I] <> #0) do Inc(I);
  if Str[I] = Chr then StrScan := Str + I;
end;

function StrRScan(Str: PChar; Chr: Char): PChar;
var
  I: Integer;
begin
  StrRScan := nil;
  if Str = nil then Exit;
  for I := StrLen(Str) downto 0 do
    if Str[I] = Chr then
    begin
      StrRScan := Str + I;
      Exit;
    end;
end;

function StrUpper(Str: PChar): PChar;
var
  I: Integer;
begin
  if Str <> nil then
    for I := 0 to StrLen(Str) - 1 do Str[I] := UpperChar(Str[I]);
  StrUpper := Str;
end;

function StrLower(Str: PChar): PChar;
var
  I: Integer;
begin
  if Str <> nil then
    for I := 0 to StrLen(Str) - 1 do Str[I] := LowerChar(Str[I]);
  StrLower := Str;
end;

function StrPas(Str: PChar): String;
var
  S: String;
  N: Integer;
begin
  N := StrLen(Str);
  if N > 255 then N := 255;
  S[0] := Chr(N);
  if N > 0 then Move(Str^, S[1], N);
  StrPas := S;
end;

function StrNew(Str: PChar): PChar;
var
  P: Pointer;
  N: Integer;
begin
  StrNew := nil;
  N := StrLen(Str);
  if N = 0 then Exit;
  GetMem(P, N + 1);
  StrNew := StrMove(P, Str, N + 1);
end;

procedure StrDispose(Str: PChar);
var
  P: Pointer;
begin
  if Str = nil then Exit;
  P := Str;
  FreeMem(P, StrLen(Str) + 1);
end;

end.
