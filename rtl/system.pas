{ KVR system unit for 32-bit x86 Linux.

  Compiled by KVR itself. The generated code of every program calls the
  run-time routines below by their assembler labels (writesint, getmem,
  programexit, ...); each routine removes its own arguments. System calls go
  through int 80h. }

unit System;

interface

type
  Integer = -2147483647 - 1..2147483647;
  LongInt = -2147483647 - 1..2147483647;
  Cardinal = 0..2147483647;
  ShortInt = -128..127;
  SmallInt = -32768..32767;
  Byte = 0..255;
  Word = 0..65535;
  Char = #0..#255;
  Single = 1.5e-45..3.4e38;
  Real = 5.0e-324..1.7e308;
  Extended = 0.0..1.79e308;
  PChar = ^Char;
  PInteger = ^Integer;
  PByte = ^Byte;
  PPointer = ^Pointer;

  { The layout behind every Text variable (512 bytes). }
  TextRec = record
    Handle: Integer;     { file descriptor; -1 while closed }
    Mode: Integer;       { 0 closed, 1 input, 2 output }
    BufPos: Integer;     { next character of Buf to read, or characters to write }
    BufEnd: Integer;     { characters in Buf (input) }
    AtEof: Integer;      { 1 once the end of the input was seen }
    Name: String[127];
    Buf: array[0..363] of Char;
  end;
  PTextRec = ^TextRec;

const
  False = Boolean(0);
  True = Boolean(1);
  MaxInt = 2147483647;
  MaxLongInt = 2147483647;

var
  { Its initial value, the -M option, is written by the program. }
  HeapSize: Integer; external;

var
  Input, Output: Text;
  ExitCode: Integer;
  RandSeed: Integer;
  Port, PortW, PortL: Integer;

{ Run-time routines the generated code calls. }
procedure Sys_StrCopy(var Target; var Source; Limit: Integer);
procedure Sys_StrCat(var Target; var Source);
procedure Sys_StrCmp(var Left; var Right);
procedure WriteChar(var F: TextRec; C: Integer; Width: Integer);
procedure WriteSInt(var F: TextRec; V: Integer; Width: Integer);
procedure WriteUInt(var F: TextRec; V: Integer; Width: Integer);
procedure WriteBoolean(var F: TextRec; B: Integer; Width: Integer);
procedure WritePointer(var F: TextRec; P: Integer; Width: Integer);
procedure WriteString(var F: TextRec; var S: String; Width: Integer);
procedure WriteReal(var F: TextRec; V: Double; Width: Integer);
procedure WriteRealFix(var F: TextRec; V: Double; Prec: Integer; Width: Integer);
procedure WriteLine(var F: TextRec);
procedure ReadLine(var F: TextRec);
procedure FlushOutput;
procedure ReadInt(var F: TextRec; var V: Integer);
procedure ReadReal(var F: TextRec; var V: Double);
procedure ReadChar(var F: TextRec; var C: Char);
procedure ReadString(var F: TextRec; var S: String; MaxLen: Integer);
procedure GetMem(var P: Pointer; Size: Integer);
procedure FreeMem(var P: Pointer; Size: Integer);
procedure CreateObject;
procedure DestroyObject;
procedure ProgramExit;

{ Routines for programs. }
procedure Halt;
procedure Halt(Code: Integer);
procedure RunError(Code: Integer);
function ParamCount: Integer;
function ParamStr(N: Integer): String;
function Abs(X: Integer): Integer;
function Abs(X: Double): Double;
function Sqr(X: Integer): Integer;
function Sqr(X: Double): Double;
function Odd(X: Integer): Boolean;
function Trunc(X: Double): Integer;
function Round(X: Double): Integer;
function Int(X: Double): Double;
function Frac(X: Double): Double;
function Sqrt(X: Double): Double;
function Sin(X: Double): Double;
function Cos(X: Double): Double;
function ArcTan(X: Double): Double;
function Exp(X: Double): Double;
function Ln(X: Double): Double;
function Pi: Double;
function Random: Double;
function Random(N: Integer): Integer;
procedure Randomize;
function Copy(const S: String; Index, Count: Integer): String;
function Pos(const Sub, S: String): Integer;
function Concat(const A, B: String): String;
procedure Delete(var S: String; Index, Count: Integer);
procedure Insert(const Src: String; var S: String; Index: Integer);
function UpCase(C: Char): Char;
procedure Str(V: Integer; var S: String);
procedure Str(V: Double; var S: String);
procedure Val(const S: String; var V: Integer; var Code: Integer);
procedure Val(const S: String; var V: Double; var Code: Integer);
procedure FillChar(var X; Count: Integer; Value: Integer);
procedure Move(var Source; var Dest; Count: Integer);
procedure Assign(var F: Text; const Name: String);
procedure Reset(var F: Text);
procedure Rewrite(var F: Text);
procedure Append(var F: Text);
procedure Close(var F: Text);
function Eof: Boolean;
function Eof(var F: Text): Boolean;
function Eoln: Boolean;
function Eoln(var F: Text): Boolean;

implementation

const
  HeapChunk = 65536;
  BlockMagic = 1263948360;   { marks a block in use }
  FreeMagic = 1179796038;    { marks a free block }
  SmallLimit = 1024;

type
  PBlock = ^BlockHeader;
  BlockHeader = record
    Size: Integer;      { bytes of the block, header included }
    Magic: Integer;
    Next: PBlock;       { next free block of the same list (free blocks only) }
  end;
  ArgBuffer = array[0..4095] of Char;
  PArgBuffer = ^ArgBuffer;
  NameBuffer = array[0..255] of Char;

var
  HeapStart, HeapTop, HeapEnd: Integer;
  FreeLists: array[0..128] of PBlock;
  BigFree: PBlock;
  ObjTemp: Pointer;
  ArgText: PArgBuffer;
  ArgLen, ArgCount: Integer;
  ArgsRead: Boolean;

{ ---- system calls ---- }

function SysCall(Nr, A, B, C: Integer): Integer; assembler;
asm
  push ebx
  mov eax, [Nr]
  mov ebx, [A]
  mov ecx, [B]
  mov edx, [C]
  int 128
  pop ebx
end;

procedure SysExit(Code: Integer); assembler;
asm
  mov ebx, [Code]
  mov eax, 1
  int 128
end;

procedure WriteRaw(Fd: Integer; var Buf; Count: Integer);
var
  P, N, Done: Integer;
begin
  P := Integer(@Buf);
  Done := 0;
  while Done < Count do
  begin
    N := SysCall(4, Fd, P + Done, Count - Done);
    if N <= 0 then
      exit;
    Done := Done + N;
  end;
end;

procedure FlushText(var T: TextRec);
begin
  if (T.Mode = 2) and (T.BufPos > 0) then
  begin
    WriteRaw(T.Handle, T.Buf, T.BufPos);
    T.BufPos := 0;
  end;
end;

procedure RunError(Code: Integer);
var
  S: String;
begin
  FlushText(PTextRec(@Output)^);
  S := 'Runtime error ';
  WriteRaw(2, S[1], Length(S));
  Str(Code, S);
  WriteRaw(2, S[1], Length(S));
  S := #10;
  WriteRaw(2, S[1], 1);
  SysExit(Code);
end;

{ ---- signals: division by zero and protection faults end the program ---- }

procedure FpeHandler;
begin
  RunError(200);
end;

procedure SegvHandler;
begin
  RunError(216);
end;

procedure InstallSignals;
var
  Act: array[0..3] of Integer;
begin
  Act[1] := 0;
  Act[2] := 0;
  Act[3] := 0;
  asm
    mov eax, offset FpeHandler
    mov [Act], eax
  end;
  SysCall(67, 8, Integer(@Act), 0);
  asm
    mov eax, offset SegvHandler
    mov [Act], eax
  end;
  SysCall(67, 11, Integer(@Act), 0);
end;

{ ---- heap ---- }

procedure HeapOverflow;
begin
  RunError(203);
end;

function GrowHeap(Bytes: Integer): Integer;
var
  NewEnd: Integer;
begin
  if HeapStart = 0 then
  begin
    HeapStart := SysCall(45, 0, 0, 0);
    HeapTop := HeapStart;
    HeapEnd := HeapStart;
  end;
  if HeapTop + Bytes > HeapEnd then
  begin
    if HeapTop + Bytes - HeapStart > HeapSize then
      HeapOverflow;
    NewEnd := HeapEnd + ((HeapTop + Bytes - HeapEnd + HeapChunk - 1) div HeapChunk) * HeapChunk;
    if SysCall(45, NewEnd, 0, 0) <> NewEnd then
      HeapOverflow;
    HeapEnd := NewEnd;
  end;
  GrowHeap := HeapTop;
  HeapTop := HeapTop + Bytes;
end;

procedure GetMem(var P: Pointer; Size: Integer); 'getmem';
var
  Need, Slot: Integer;
  B, Prev: PBlock;
begin
  if Size <= 0 then
  begin
    P := nil;
    exit;
  end;
  Need := (Size + 8 + 7) div 8 * 8;
  if Need < 16 then
    Need := 16;
  B := nil;
  if Need <= SmallLimit then
  begin
    Slot := Need div 8;
    B := FreeLists[Slot];
    if B <> nil then
      FreeLists[Slot] := B^.Next;
  end
  else
  begin
    Prev := nil;
    B := BigFree;
    while (B <> nil) and (B^.Size < Need) do
    begin
      Prev := B;
      B := B^.Next;
    end;
    if B <> nil then
    begin
      if Prev = nil then
        BigFree := B^.Next
      else
        Prev^.Next := B^.Next;
    end;
  end;
  if B = nil then
  begin
    B := PBlock(GrowHeap(Need));
    B^.Size := Need;
  end;
  B^.Magic := BlockMagic;
  P := Pointer(Integer(B) + 8);
end;

procedure FreeMem(var P: Pointer; Size: Integer); 'freemem';
var
  B: PBlock;
  Slot: Integer;
begin
  if P = nil then
    exit;
  B := PBlock(Integer(P) - 8);
  if (Integer(B) < HeapStart) or (Integer(B) >= HeapTop) or (B^.Magic <> BlockMagic) then
    RunError(204);
  B^.Magic := FreeMagic;
  if B^.Size <= SmallLimit then
  begin
    Slot := B^.Size div 8;
    B^.Next := FreeLists[Slot];
    FreeLists[Slot] := B;
  end
  else
  begin
    B^.Next := BigFree;
    BigFree := B;
  end;
  P := nil;
end;

procedure FillChar(var X; Count: Integer; Value: Integer);
var
  P: PByte;
  I: Integer;
begin
  P := PByte(@X);
  for I := 1 to Count do
  begin
    P^ := Value;
    P := PByte(Integer(P) + 1);
  end;
end;

procedure Move(var Source; var Dest; Count: Integer);
var
  S, D: PByte;
  I: Integer;
begin
  if Count <= 0 then
    exit;
  S := PByte(@Source);
  D := PByte(@Dest);
  if Integer(D) > Integer(S) then
  begin
    S := PByte(Integer(S) + Count - 1);
    D := PByte(Integer(D) + Count - 1);
    for I := 1 to Count do
    begin
      D^ := S^;
      S := PByte(Integer(S) - 1);
      D := PByte(Integer(D) - 1);
    end;
  end
  else
    for I := 1 to Count do
    begin
      D^ := S^;
      S := PByte(Integer(S) + 1);
      D := PByte(Integer(D) + 1);
    end;
end;

{ Objects: esi holds the VMT (whose first item is the object's size); the new
  object is returned in edi and esi. }
procedure DoCreateObject(Vmt: PInteger);
begin
  GetMem(ObjTemp, Vmt^);
  FillChar(ObjTemp^, Vmt^, 0);
  PPointer(ObjTemp)^ := Pointer(Vmt);
end;

procedure CreateObject; assembler; 'createobject';
asm
  push esi
  call DoCreateObject
  mov edi, [ObjTemp]
  mov esi, edi
end;

procedure DoDestroyObject(PP: PPointer);
begin
  FreeMem(PP^, 0);
end;

procedure DestroyObject; assembler; 'destroyobject';
asm
  push esi
  call DoDestroyObject
end;

{ ---- strings ---- }

procedure Sys_StrCopy(var Target; var Source; Limit: Integer); 'strcopy';
var
  S, T: PByte;
  N: Integer;
begin
  S := PByte(@Source);
  T := PByte(@Target);
  N := S^;
  if N > Limit then
    N := Limit;
  Move(PByte(Integer(S) + 1)^, PByte(Integer(T) + 1)^, N);
  T^ := N;
end;

procedure Sys_StrCat(var Target; var Source); 'strcat';
var
  S, T: PByte;
  N, L: Integer;
begin
  S := PByte(@Source);
  T := PByte(@Target);
  L := T^;
  N := S^;
  if L + N > 255 then
    N := 255 - L;
  Move(PByte(Integer(S) + 1)^, PByte(Integer(T) + 1 + L)^, N);
  T^ := L + N;
end;

{ Leaves the flags of an unsigned comparison of Left with Right. }
procedure Sys_StrCmp(var Left; var Right); assembler; 'strcmp';
asm
  push esi
  push edi
  push ebx
  mov esi, [Left]
  mov edi, [Right]
  xor eax, eax
  xor edx, edx
  mov al, [esi]
  mov dl, [edi]
  mov ecx, eax
  cmp ecx, edx
  jbe @short
  mov ecx, edx
@short:
  inc esi
  inc edi
  test ecx, ecx
  je @lengths
@loop:
  mov bl, [esi]
  cmp bl, [edi]
  jne @done
  inc esi
  inc edi
  dec ecx
  jne @loop
@lengths:
  cmp eax, edx
@done:
  pop ebx
  pop edi
  pop esi
end;

function Copy(const S: String; Index, Count: Integer): String;
var
  R: String;
  L: Integer;
begin
  L := Length(S);
  if Index < 1 then
    Index := 1;
  if (Index > L) or (Count <= 0) then
    R := ''
  else
  begin
    if Count > L - Index + 1 then
      Count := L - Index + 1;
    Move(S[Index], R[1], Count);
    R[0] := Chr(Count);
  end;
  Copy := R;
end;

function Pos(const Sub, S: String): Integer;
var
  I, J, LS, LSub: Integer;
  Found: Boolean;
begin
  Pos := 0;
  LS := Length(S);
  LSub := Length(Sub);
  if LSub = 0 then
    exit;
  for I := 1 to LS - LSub + 1 do
  begin
    Found := True;
    J := 1;
    while Found and (J <= LSub) do
    begin
      if S[I + J - 1] <> Sub[J] then
        Found := False;
      J := J + 1;
    end;
    if Found then
    begin
      Pos := I;
      exit;
    end;
  end;
end;

function Concat(const A, B: String): String;
var
  R: String;
begin
  R := A;
  Sys_StrCat(R, B);
  Concat := R;
end;

procedure Delete(var S: String; Index, Count: Integer);
var
  L: Integer;
begin
  L := Length(S);
  if (Index < 1) or (Index > L) or (Count <= 0) then
    exit;
  if Count > L - Index + 1 then
    Count := L - Index + 1;
  Move(S[Index + Count], S[Index], L - Index - Count + 1);
  S[0] := Chr(L - Count);
end;

procedure Insert(const Src: String; var S: String; Index: Integer);
var
  L, N, Tail: Integer;
begin
  L := Length(S);
  N := Length(Src);
  if Index < 1 then
    Index := 1;
  if Index > L + 1 then
    Index := L + 1;
  if L + N > 255 then
    N := 255 - L;
  Tail := L - Index + 1;
  Move(S[Index], S[Index + N], Tail);
  Move(Src[1], S[Index], N);
  S[0] := Chr(L + N);
end;

function UpCase(C: Char): Char;
begin
  if (C >= 'a') and (C <= 'z') then
    UpCase := Chr(Ord(C) - 32)
  else
    UpCase := C;
end;

procedure Str(V: Integer; var S: String);
var
  Digits: array[0..11] of Char;
  N, I: Integer;
  Neg: Boolean;
begin
  N := 0;
  Neg := V < 0;
  if V = -MaxInt - 1 then
  begin
    S := '-2147483648';
    exit;
  end;
  if Neg then
    V := -V;
  repeat
    Digits[N] := Chr(Ord('0') + V mod 10);
    V := V div 10;
    N := N + 1;
  until V = 0;
  if Neg then
  begin
    Digits[N] := '-';
    N := N + 1;
  end;
  for I := 1 to N do
    S[I] := Digits[N - I];
  S[0] := Chr(N);
end;

procedure UnsignedStr(V: Integer; var S: String);
var
  Hi: Integer;
  T: String;
begin
  if V >= 0 then
    Str(V, S)
  else
  begin
    { 2^32 + V = 10 * Hi + low digit, worked out without overflow }
    Hi := (V shr 1) div 5;
    Str(Hi, S);
    Str(V - Hi * 10, T);
    Sys_StrCat(S, T);
  end;
end;

{ ---- text output ---- }

function OutputRec: PTextRec;
begin
  OutputRec := PTextRec(@Output);
end;

procedure CheckOutput(var T: TextRec);
begin
  if T.Mode <> 2 then
  begin
    if T.Mode = 0 then
      RunError(103)
    else
      RunError(105);
  end;
end;

procedure PutChar(var T: TextRec; C: Char);
begin
  if T.BufPos >= 364 then
    FlushText(T);
  T.Buf[T.BufPos] := C;
  T.BufPos := T.BufPos + 1;
end;

procedure PutBlanks(var T: TextRec; N: Integer);
begin
  while N > 0 do
  begin
    PutChar(T, ' ');
    N := N - 1;
  end;
end;

procedure PutStr(var T: TextRec; var S: String; Width: Integer);
var
  I, L: Integer;
begin
  CheckOutput(T);
  L := Length(S);
  PutBlanks(T, Width - L);
  for I := 1 to L do
    PutChar(T, S[I]);
end;

procedure WriteChar(var F: TextRec; C: Integer; Width: Integer); 'writechar';
begin
  CheckOutput(F);
  PutBlanks(F, Width - 1);
  PutChar(F, Chr(C and 255));
end;

procedure WriteSInt(var F: TextRec; V: Integer; Width: Integer); 'writesint';
var
  S: String;
begin
  Str(V, S);
  PutStr(F, S, Width);
end;

procedure WriteUInt(var F: TextRec; V: Integer; Width: Integer); 'writeuint';
var
  S: String;
begin
  UnsignedStr(V, S);
  PutStr(F, S, Width);
end;

procedure WriteBoolean(var F: TextRec; B: Integer; Width: Integer); 'writeboolean';
var
  S: String;
begin
  if (B and 255) <> 0 then
    S := 'TRUE'
  else
    S := 'FALSE';
  PutStr(F, S, Width);
end;

procedure WritePointer(var F: TextRec; P: Integer; Width: Integer); 'writepointer';
var
  S: String;
  I, D: Integer;
begin
  S := '$00000000';
  for I := 9 downto 2 do
  begin
    D := P and 15;
    if D < 10 then
      S[I] := Chr(Ord('0') + D)
    else
      S[I] := Chr(Ord('A') + D - 10);
    P := P shr 4;
  end;
  PutStr(F, S, Width);
end;

procedure WriteString(var F: TextRec; var S: String; Width: Integer); 'writestring';
begin
  PutStr(F, S, Width);
end;

procedure AddChar(var S: String; C: Char);
var
  L: Integer;
begin
  L := Length(S);
  if L < 255 then
  begin
    S[L + 1] := C;
    S[0] := Chr(L + 1);
  end;
end;

{ Digits of a non-negative whole number below 2^53, into S (appended). }
procedure AppendWhole(X: Double; var S: String);
var
  Digits: array[0..31] of Char;
  N, I, D: Integer;
  Q: Double;
begin
  N := 0;
  repeat
    Q := Int(X / 10);
    D := Round(X - Q * 10);
    if D < 0 then
      D := 0;
    if D > 9 then
      D := 9;
    Digits[N] := Chr(Ord('0') + D);
    N := N + 1;
    X := Q;
  until (X < 1) or (N >= 31);
  for I := N - 1 downto 0 do
  begin
    AddChar(S, Digits[I]);
  end;
end;

function Power10(N: Integer): Double;
var
  R: Double;
begin
  R := 1;
  while N > 0 do
  begin
    R := R * 10;
    N := N - 1;
  end;
  Power10 := R;
end;

{ Fixed notation with Prec decimals, rounded half away from zero. }
procedure FixedStr(V: Double; Prec: Integer; var S: String);
var
  Neg: Boolean;
  Scale, Whole, FracPart: Double;
  T: String;
  I: Integer;
begin
  if Prec > 18 then
    Prec := 18;
  if Prec < 0 then
    Prec := 0;
  Neg := V < 0;
  if Neg then
    V := -V;
  Scale := Power10(Prec);
  Whole := Int(V);
  FracPart := Int((V - Whole) * Scale + 0.5);
  if FracPart >= Scale then
  begin
    Whole := Whole + 1;
    FracPart := FracPart - Scale;
  end;
  S := '';
  if Neg and ((Whole > 0) or (FracPart > 0)) then
    S := '-';
  AppendWhole(Whole, S);
  if Prec > 0 then
  begin
    T := '';
    AppendWhole(FracPart, T);
    AddChar(S, '.');
    for I := Length(T) + 1 to Prec do
    begin
      AddChar(S, '0');
    end;
    Sys_StrCat(S, T);
  end;
end;

{ Scientific notation as Pascal writes reals: sign or blank, one digit, the
  decimal point, Digits decimals, "E", the exponent's sign and three digits. }
procedure SciStr(V: Double; Digits: Integer; var S: String);
var
  Neg: Boolean;
  E, I, Used: Integer;
  M, Scale: Double;
  T: String;
begin
  Neg := V < 0;
  if Neg then
    V := -V;
  E := 0;
  if V <> 0 then
  begin
    while V >= 10 do
    begin
      V := V / 10;
      E := E + 1;
    end;
    while V < 1 do
    begin
      V := V * 10;
      E := E - 1;
    end;
  end;
  Used := Digits;
  if Used > 14 then
    Used := 14;
  Scale := Power10(Used);
  M := Int(V * Scale + 0.5);
  if M >= 10 * Scale then
  begin
    M := Scale;
    E := E + 1;
  end;
  T := '';
  AppendWhole(M, T);
  if Neg then
    S := '-'
  else
    S := ' ';
  AddChar(S, T[1]);
  if Digits > 0 then
  begin
    AddChar(S, '.');
    for I := 2 to Length(T) do
      AddChar(S, T[I]);
    for I := Used + 1 to Digits do
      AddChar(S, '0');
  end;
  AddChar(S, 'E');
  if E < 0 then
  begin
    AddChar(S, '-');
    E := -E;
  end
  else
    AddChar(S, '+');
  AddChar(S, Chr(Ord('0') + E div 100));
  AddChar(S, Chr(Ord('0') + E div 10 mod 10));
  AddChar(S, Chr(Ord('0') + E mod 10));
end;

procedure WriteReal(var F: TextRec; V: Double; Width: Integer); 'writereal';
var
  S: String;
  Digits: Integer;
begin
  if Width <= 0 then
    Digits := 16
  else
  begin
    Digits := Width - 8;
    if Digits < 1 then
      Digits := 1;
    if Digits > 16 then
      Digits := 16;
  end;
  SciStr(V, Digits, S);
  PutStr(F, S, Width);
end;

procedure WriteRealFix(var F: TextRec; V: Double; Prec: Integer; Width: Integer); 'writerealfix';
var
  S: String;
begin
  FixedStr(V, Prec, S);
  PutStr(F, S, Width);
end;

procedure WriteLine(var F: TextRec); 'writeline';
begin
  CheckOutput(F);
  PutChar(F, #10);
end;

procedure FlushOutput; 'flushoutput';
begin
  FlushText(PTextRec(@Output)^);
end;

{ ---- text input ---- }

procedure CheckInput(var T: TextRec);
begin
  if T.Mode <> 1 then
  begin
    if T.Mode = 0 then
      RunError(103)
    else
      RunError(104);
  end;
end;

{ Makes sure Buf holds an unread character unless the input is exhausted;
  returns false at the end of the input. }
function FillBuffer(var T: TextRec): Boolean;
var
  N: Integer;
begin
  if T.BufPos < T.BufEnd then
  begin
    FillBuffer := True;
    exit;
  end;
  if T.AtEof <> 0 then
  begin
    FillBuffer := False;
    exit;
  end;
  if T.Handle = 0 then
    FlushText(PTextRec(@Output)^);
  N := SysCall(3, T.Handle, Integer(@T.Buf), 364);
  T.BufPos := 0;
  if N <= 0 then
  begin
    T.BufEnd := 0;
    T.AtEof := 1;
    FillBuffer := False;
  end
  else
  begin
    T.BufEnd := N;
    FillBuffer := True;
  end;
end;

function PeekChar(var T: TextRec): Char;
begin
  if FillBuffer(T) then
    PeekChar := T.Buf[T.BufPos]
  else
    PeekChar := #26;
end;

procedure SkipChar(var T: TextRec);
begin
  if T.BufPos < T.BufEnd then
    T.BufPos := T.BufPos + 1;
end;

procedure SkipBlanks(var T: TextRec);
var
  C: Char;
begin
  while FillBuffer(T) do
  begin
    C := T.Buf[T.BufPos];
    if (C <> ' ') and (C <> #9) and (C <> #10) and (C <> #13) then
      exit;
    T.BufPos := T.BufPos + 1;
  end;
end;

procedure ReadInt(var F: TextRec; var V: Integer); 'readint';
var
  Neg, Any: Boolean;
  R: Integer;
  C: Char;
begin
  CheckInput(F);
  SkipBlanks(F);
  V := 0;
  if not FillBuffer(F) then
    exit;
  Neg := False;
  C := PeekChar(F);
  if (C = '-') or (C = '+') then
  begin
    Neg := C = '-';
    SkipChar(F);
  end;
  R := 0;
  Any := False;
  C := PeekChar(F);
  while (C >= '0') and (C <= '9') do
  begin
    R := R * 10 + (Ord(C) - Ord('0'));
    Any := True;
    SkipChar(F);
    C := PeekChar(F);
  end;
  if not Any then
    RunError(106);
  if Neg then
    R := -R;
  V := R;
end;

procedure ReadReal(var F: TextRec; var V: Double); 'readreal';
var
  S: String;
  C: Char;
  Code: Integer;
begin
  CheckInput(F);
  SkipBlanks(F);
  V := 0;
  S := '';
  C := PeekChar(F);
  while (C <> ' ') and (C <> #9) and (C <> #10) and (C <> #13) and (C <> #26) and (Length(S) < 255) do
  begin
    AddChar(S, C);
    SkipChar(F);
    C := PeekChar(F);
  end;
  if Length(S) = 0 then
    exit;
  Val(S, V, Code);
  if Code <> 0 then
    RunError(106);
end;

procedure ReadChar(var F: TextRec; var C: Char); 'readchar';
begin
  CheckInput(F);
  C := PeekChar(F);
  if C = #26 then
    exit;
  SkipChar(F);
end;

procedure ReadString(var F: TextRec; var S: String; MaxLen: Integer); 'readstring';
var
  C: Char;
  N: Integer;
begin
  CheckInput(F);
  N := 0;
  C := PeekChar(F);
  while (C <> #10) and (C <> #26) do
  begin
    if (C <> #13) and (N < MaxLen) then
    begin
      N := N + 1;
      S[N] := C;
    end;
    SkipChar(F);
    C := PeekChar(F);
  end;
  S[0] := Chr(N);
end;

procedure ReadLine(var F: TextRec); 'readline';
var
  C: Char;
begin
  CheckInput(F);
  C := PeekChar(F);
  while (C <> #10) and (C <> #26) do
  begin
    SkipChar(F);
    C := PeekChar(F);
  end;
  if C = #10 then
    SkipChar(F);
end;

function Eof: Boolean;
begin
  Eof := not FillBuffer(PTextRec(@Input)^);
end;

function Eof(var F: Text): Boolean;
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  if T^.Mode = 2 then
    Eof := True
  else
  begin
    CheckInput(T^);
    Eof := not FillBuffer(T^);
  end;
end;

function Eoln: Boolean;
var
  C: Char;
begin
  C := PeekChar(PTextRec(@Input)^);
  Eoln := (C = #10) or (C = #13) or (C = #26);
end;

function Eoln(var F: Text): Boolean;
var
  C: Char;
begin
  CheckInput(PTextRec(@F)^);
  C := PeekChar(PTextRec(@F)^);
  Eoln := (C = #10) or (C = #13) or (C = #26);
end;

{ ---- text files ---- }

procedure Assign(var F: Text; const Name: String);
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  T^.Handle := -1;
  T^.Mode := 0;
  T^.BufPos := 0;
  T^.BufEnd := 0;
  T^.AtEof := 0;
  T^.Name := Name;
end;

function OpenFile(var T: TextRec; Flags: Integer): Integer;
var
  Z: NameBuffer;
  I: Integer;
begin
  for I := 1 to Length(T.Name) do
    Z[I - 1] := T.Name[I];
  Z[Length(T.Name)] := #0;
  OpenFile := SysCall(5, Integer(@Z), Flags, 420);
end;

procedure OpenText(var F: Text; Flags, Mode: Integer);
var
  T: PTextRec;
  H: Integer;
begin
  T := PTextRec(@F);
  if T^.Mode <> 0 then
    Close(F);
  H := OpenFile(T^, Flags);
  if H < 0 then
  begin
    if H = -2 then
      RunError(2)
    else if H = -13 then
      RunError(5)
    else
      RunError(2);
  end;
  T^.Handle := H;
  T^.Mode := Mode;
  T^.BufPos := 0;
  T^.BufEnd := 0;
  T^.AtEof := 0;
end;

procedure Reset(var F: Text);
begin
  OpenText(F, 0, 1);
end;

procedure Rewrite(var F: Text);
begin
  OpenText(F, 577, 2);
end;

procedure Append(var F: Text);
begin
  OpenText(F, 1089, 2);
end;

procedure Close(var F: Text);
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  if T^.Mode = 0 then
    RunError(103);
  FlushText(T^);
  if T^.Handle > 2 then
    SysCall(6, T^.Handle, 0, 0);
  T^.Mode := 0;
  T^.Handle := -1;
end;

{ ---- program control ---- }

procedure Halt;
begin
  FlushText(PTextRec(@Output)^);
  SysExit(ExitCode);
end;

procedure Halt(Code: Integer);
begin
  FlushText(PTextRec(@Output)^);
  SysExit(Code);
end;

procedure ProgramExit; 'programexit';
begin
  FlushText(PTextRec(@Output)^);
  SysExit(ExitCode);
end;

{ Command-line arguments, read once from /proc/self/cmdline. }
procedure ReadArgs;
var
  Path: NameBuffer;
  P: String;
  Buf: Pointer;
  H, N, I: Integer;
begin
  ArgsRead := True;
  ArgLen := 0;
  ArgCount := 0;
  GetMem(Buf, 4096);
  ArgText := PArgBuffer(Buf);
  P := '/proc/self/cmdline';
  for I := 1 to Length(P) do
    Path[I - 1] := P[I];
  Path[Length(P)] := #0;
  H := SysCall(5, Integer(@Path), 0, 0);
  if H < 0 then
    exit;
  N := SysCall(3, H, Integer(ArgText), 4095);
  SysCall(6, H, 0, 0);
  if N <= 0 then
    exit;
  ArgLen := N;
  for I := 0 to N - 1 do
    if ArgText^[I] = #0 then
      ArgCount := ArgCount + 1;
  if ArgText^[N - 1] <> #0 then
  begin
    ArgText^[N] := #0;
    ArgLen := N + 1;
    ArgCount := ArgCount + 1;
  end;
end;

function ParamCount: Integer;
begin
  if not ArgsRead then
    ReadArgs;
  if ArgCount > 0 then
    ParamCount := ArgCount - 1
  else
    ParamCount := 0;
end;

function ParamStr(N: Integer): String;
var
  S: String;
  I, K: Integer;
begin
  if not ArgsRead then
    ReadArgs;
  S := '';
  if (N >= 0) and (N < ArgCount) then
  begin
    I := 0;
    K := 0;
    while K < N do
    begin
      if ArgText^[I] = #0 then
        K := K + 1;
      I := I + 1;
    end;
    while (ArgText^[I] <> #0) and (Length(S) < 255) do
    begin
      AddChar(S, ArgText^[I]);
      I := I + 1;
    end;
  end;
  ParamStr := S;
end;

{ ---- arithmetic ---- }

function Abs(X: Integer): Integer;
begin
  if X < 0 then
    Abs := -X
  else
    Abs := X;
end;

function Abs(X: Double): Double; assembler;
asm
  fld qword [X]
  fabs
end;

function Sqr(X: Integer): Integer;
begin
  Sqr := X * X;
end;

function Sqr(X: Double): Double; assembler;
asm
  fld qword [X]
  fmul st, st0
end;

function Odd(X: Integer): Boolean;
begin
  Odd := (X and 1) <> 0;
end;

function Trunc(X: Double): Integer;
var
  Cw, Chop: Integer;
  R: Integer;
begin
  asm
    fnstcw word [Cw]
    mov eax, [Cw]
    or eax, 3072
    mov [Chop], eax
    fld qword [X]
    fldcw word [Chop]
    fistp dword [R]
    fldcw word [Cw]
  end;
  Trunc := R;
end;

function Round(X: Double): Integer;
var
  R: Integer;
begin
  asm
    fld qword [X]
    fistp dword [R]
  end;
  Round := R;
end;

function Int(X: Double): Double;
var
  Cw, Chop: Integer;
  R: Double;
begin
  asm
    fnstcw word [Cw]
    mov eax, [Cw]
    or eax, 3072
    mov [Chop], eax
    fld qword [X]
    fldcw word [Chop]
    frndint
    fldcw word [Cw]
    fstp qword [R]
  end;
  Int := R;
end;

function Frac(X: Double): Double;
begin
  Frac := X - Int(X);
end;

function Sqrt(X: Double): Double; assembler;
asm
  fld qword [X]
  fsqrt
end;

function Sin(X: Double): Double; assembler;
asm
  fld qword [X]
  fsin
end;

function Cos(X: Double): Double; assembler;
asm
  fld qword [X]
  fcos
end;

function ArcTan(X: Double): Double; assembler;
asm
  fld qword [X]
  fld1
  fpatan
end;

function Ln(X: Double): Double; assembler;
asm
  fldln2
  fld qword [X]
  fyl2x
end;

function Exp(X: Double): Double; assembler;
asm
  fld qword [X]
  fldl2e
  fmulp st1, st0
  fld st0
  frndint
  fsub st1, st0
  fxch st1
  f2xm1
  fld1
  faddp st1, st0
  fscale
  fstp st1
end;

function Pi: Double; assembler;
asm
  fldpi
end;

function NextRandom: Integer;
begin
  RandSeed := RandSeed * 134775813 + 1;
  NextRandom := RandSeed;
end;

function Random: Double;
var
  R: Integer;
begin
  R := NextRandom shr 1;
  Random := R / 2147483648.0;
end;

function Random(N: Integer): Integer;
var
  R: Integer;
begin
  if N <= 0 then
  begin
    Random := 0;
    exit;
  end;
  R := NextRandom shr 1;
  Random := R mod N;
end;

procedure Randomize;
begin
  RandSeed := SysCall(13, 0, 0, 0);
end;

procedure Str(V: Double; var S: String);
begin
  SciStr(V, 16, S);
end;

procedure Val(const S: String; var V: Integer; var Code: Integer);
var
  I, L, R: Integer;
  Neg: Boolean;
begin
  V := 0;
  L := Length(S);
  I := 1;
  while (I <= L) and (S[I] = ' ') do
    I := I + 1;
  Neg := False;
  if (I <= L) and ((S[I] = '-') or (S[I] = '+')) then
  begin
    Neg := S[I] = '-';
    I := I + 1;
  end;
  if I > L then
  begin
    Code := I;
    exit;
  end;
  R := 0;
  while I <= L do
  begin
    if (S[I] < '0') or (S[I] > '9') then
    begin
      Code := I;
      exit;
    end;
    R := R * 10 + (Ord(S[I]) - Ord('0'));
    I := I + 1;
  end;
  if Neg then
    R := -R;
  V := R;
  Code := 0;
end;

procedure Val(const S: String; var V: Double; var Code: Integer);
var
  I, L, E, ESign: Integer;
  R, Scale: Double;
  Neg, Any: Boolean;
begin
  V := 0;
  L := Length(S);
  I := 1;
  while (I <= L) and (S[I] = ' ') do
    I := I + 1;
  Neg := False;
  if (I <= L) and ((S[I] = '-') or (S[I] = '+')) then
  begin
    Neg := S[I] = '-';
    I := I + 1;
  end;
  R := 0;
  Any := False;
  while (I <= L) and (S[I] >= '0') and (S[I] <= '9') do
  begin
    R := R * 10 + (Ord(S[I]) - Ord('0'));
    Any := True;
    I := I + 1;
  end;
  if (I <= L) and (S[I] = '.') then
  begin
    I := I + 1;
    Scale := 0.1;
    while (I <= L) and (S[I] >= '0') and (S[I] <= '9') do
    begin
      R := R + (Ord(S[I]) - Ord('0')) * Scale;
      Scale := Scale / 10;
      Any := True;
      I := I + 1;
    end;
  end;
  if not Any then
  begin
    Code := I;
    exit;
  end;
  if (I <= L) and ((S[I] = 'e') or (S[I] = 'E')) then
  begin
    I := I + 1;
    ESign := 1;
    if (I <= L) and ((S[I] = '-') or (S[I] = '+')) then
    begin
      if S[I] = '-' then
        ESign := -1;
      I := I + 1;
    end;
    E := 0;
    if I > L then
    begin
      Code := I;
      exit;
    end;
    while (I <= L) and (S[I] >= '0') and (S[I] <= '9') do
    begin
      E := E * 10 + (Ord(S[I]) - Ord('0'));
      I := I + 1;
    end;
    if ESign > 0 then
      R := R * Power10(E)
    else
      R := R / Power10(E);
  end;
  if I <= L then
  begin
    Code := I;
    exit;
  end;
  if Neg then
    R := -R;
  V := R;
  Code := 0;
end;

procedure InitText(var F: Text; Handle, Mode: Integer);
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  T^.Handle := Handle;
  T^.Mode := Mode;
  T^.BufPos := 0;
  T^.BufEnd := 0;
  T^.AtEof := 0;
  T^.Name := '';
end;

begin
  InitText(Input, 0, 1);
  InitText(Output, 1, 2);
  ExitCode := 0;
  RandSeed := 0;
  InstallSignals;
end.
