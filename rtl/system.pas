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
  Cardinal = LongWord;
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
  { A string parameter of any maximum length (as a VAR string parameter
    is anyway: a shorter actual is cut to its length). }
  OpenString = String;

  TextBuf = array[0..65535] of Char;
  PTextBuf = ^TextBuf;
  { The layout behind every Text variable (512 bytes). }
  TextRec = record
    Handle: Integer;     { file descriptor; -1 while closed }
    Mode: Integer;       { 0 closed, 1 input, 2 output }
    BufPos: Integer;     { next character of the buffer to read, or characters to write }
    BufEnd: Integer;     { characters in the buffer (input) }
    AtEof: Integer;      { 1 once the end of the input was seen }
    BufSize: Integer;    { size of the buffer }
    BufPtr: PTextBuf;    { the buffer: Buf, or a larger one for Input and Output }
    Name: String[127];
    Buf: array[0..355] of Char;
  end;
  PTextRec = ^TextRec;
  { The layout behind every typed and untyped file variable (256 bytes). }
  FileRec = record
    Handle: Integer;     { file descriptor; -1 while closed }
    Mode: Integer;       { 0 closed, 3 open }
    RecSize: Integer;    { bytes of a record }
    Name: String[127];
    Block: Pointer;      { the buffer (see FileBlock), nil while there is none }
    BufPos: Integer;     { read ahead: the bytes BufPos..BufEnd - 1 of the buffer }
    BufEnd: Integer;
    Access: Integer;     { as opened: 0 reading, 1 writing, 2 both }
    Rest: array[0..99] of Byte;
  end;
  PFileRec = ^FileRec;
  { Stands for every typed file in the parameters below: the compiler
    passes a typed file's record size to Reset and Rewrite. }
  TypedFile = file of Byte;

const
  False = Boolean(0);
  True = Boolean(1);
  MaxInt = 2147483647;
  MaxLongInt = 2147483647;

var
  { Its initial value, the -M option, is written by the program. }
  HeapSize: Integer; external;
  { The line tables of the program's modules, ended by nil; written by the
    program. A run-time error names the source line through them. }
  LineTables: array[0..16383] of Pointer; external;

var
  Input, Output: Text;
  ErrOutput, StdErr: Text;  { the standard error output }
  ExitCode: Integer;
  { The exit procedure chain: each procedure, called when the program
    ends, restores the value it found here. }
  ExitProc: Pointer;
  { Where a run-time error struck (nil otherwise), for the exit procedures;
    one that sets it to nil keeps the run-time error message from being
    written (the exit code stays). }
  ErrorAddr: Pointer;
  { A function(Size: Word): Integer called when the heap cannot give Size
    bytes (nil: none): 0 ends the program with error 203, 1 makes GetMem
    and New give nil, 2 tries again. }
  HeapError: Pointer;
  RandSeed: Integer;
  Port, PortW, PortL: Integer;
  { How Reset opens typed and untyped files: 0 reading, 1 writing, 2 both. }
  FileMode: Byte;
  InOutRes: Integer;     { the I/O error IOResult reports, 0 for none }

const
  Test8087: Byte = 3;    { the FPU found: always one }
  PrefixSeg: Word = 0;   { no program segment prefix }

{ Run-time routines the generated code calls. }
procedure Sys_StrCopy(var Target; var Source; Limit: Integer);
procedure Sys_StrCat(var Target; var Source);
procedure Sys_StrAppend(var Target; var Source; Limit: Integer);
procedure Sys_StrCmp(var Left; var Right);
procedure Sys_CharsToStr(var Target; var Source; Len: Integer);
procedure Sys_StrToChars(var Target; var Source; Len: Integer);
procedure WriteChar(var F: TextRec; C: Integer; Width: Integer);
procedure WriteSInt(var F: TextRec; V: Integer; Width: Integer);
procedure WriteUInt(var F: TextRec; V: Integer; Width: Integer);
procedure WriteBoolean(var F: TextRec; B: Integer; Width: Integer);
procedure WritePointer(var F: TextRec; P: Integer; Width: Integer);
procedure WritePChar(var F: TextRec; P: PChar; Width: Integer);
procedure WriteString(var F: TextRec; var S: String; Width: Integer);
procedure WriteReal(var F: TextRec; V: Double; Width: Integer);
procedure WriteRealFix(var F: TextRec; V: Double; Prec: Integer; Width: Integer);
procedure WriteLine(var F: TextRec);
procedure ReadLine(var F: TextRec);
procedure FlushOutput;
procedure ReadInt(var F: TextRec; var V: Integer);
procedure ReadUInt(var F: TextRec; var V: LongWord);
procedure ReadReal(var F: TextRec; var V: Double);
procedure ReadChar(var F: TextRec; var C: Char);
procedure ReadString(var F: TextRec; var S: String; MaxLen: Integer);
procedure ReadPChar(var F: TextRec; var P: TextBuf; MaxLen: Integer);
procedure GetMem(var P: Pointer; Size: Integer);
procedure FreeMem(var P: Pointer; Size: Integer);
function MemAvail: Integer;
function MaxAvail: Integer;
procedure Mark(var P: Pointer);
procedure Release(var P: Pointer);
procedure CreateObject;
procedure CheckObject;
procedure DestroyObject;
{ In a constructor: give up; New then frees the object and yields nil. }
procedure Fail;
procedure ProgramExit;
procedure IOChecksOff;
procedure IOChecksOn;
{ The range and overflow checks (switches R and Q) jump to these (errors 201, 215);
  Abs and Sqr of an integer call the checked forms under overflow checks. }
procedure RangeError;
procedure OverflowError;
function CheckedAbs(X: Integer): Integer;
function CheckedSqr(X: Integer): Integer;

{ Routines for programs. }
procedure Halt;
procedure Halt(Code: Integer);
procedure RunError;
procedure RunError(Code: Integer);
function ParamCount: Integer;
function ParamStr(N: Integer): String;
function Abs(X: Integer): Integer;
function Abs(X: Double): Double;
function Sqr(X: Integer): Integer;
function Sqr(X: Double): Double;
function Odd(X: Integer): Boolean;
function Hi(X: Integer): Byte;
function Lo(X: Integer): Byte;
function Swap(X: Integer): Integer;
function Addr(var X): Pointer;
function Ptr(Seg, Ofs: Integer): Pointer;
function Seg(var X): Integer;
function Ofs(var X): Integer;
function CSeg: Integer;
function DSeg: Integer;
function SSeg: Integer;
function SPtr: Integer;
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
function UpCase(const S: String): String;
function LowerCase(C: Char): Char;
function LowerCase(const S: String): String;
function StringOfChar(C: Char; N: Integer): String;
procedure Str(V: Integer; var S: String);
procedure Str(V: Double; var S: String);
procedure Str(V: Integer; Width: Integer; var S: String);
procedure Str(V: LongWord; var S: String);
procedure Str(V: LongWord; Width: Integer; var S: String);
procedure Str(V: Double; Width: Integer; var S: String);
procedure Str(V: Double; Width, Decs: Integer; var S: String);
procedure Val(const S: String; var V: Integer; var Code: Integer);
procedure Val(const S: String; var V: LongWord; var Code: Integer);
procedure Val(const S: String; var V: Double; var Code: Integer);
procedure FillChar(var X; Count: Integer; Value: Integer);
procedure FillChar(var X; Count: Integer; Value: Char);
procedure FillChar(var X; Count: Integer; Value: Boolean);
procedure Move(var Source; var Dest; Count: Integer);
{ The compiler makes the calls Moves of the elements. }
procedure Pack(var A; I: Integer; var Z);
procedure Unpack(var Z; var A; I: Integer);
procedure Assign(var F: Text; const Name: String);
procedure Reset(var F: Text);
procedure Rewrite(var F: Text);
procedure Append(var F: Text);
procedure Close(var F: Text);
procedure Flush(var F: Text);
procedure SetTextBuf(var F: Text; var Buf);
procedure SetTextBuf(var F: Text; var Buf; Size: Integer);
procedure Page;
procedure Page(var F: Text);
procedure Erase(var F: Text);
procedure Rename(var F: Text; const NewName: String);
procedure MkDir(const S: String);
procedure RmDir(const S: String);
procedure ChDir(const S: String);
procedure GetDir(D: Byte; var S: String);
function IOResult: Integer;
function Eof: Boolean;
function Eof(var F: Text): Boolean;
function Eoln: Boolean;
function Eoln(var F: Text): Boolean;
function SeekEof: Boolean;
function SeekEof(var F: Text): Boolean;
function SeekEoln: Boolean;
function SeekEoln(var F: Text): Boolean;
{ Typed and untyped files; positions and sizes count records. }
procedure Assign(var F: TypedFile; const Name: String);
procedure Assign(var F: File; const Name: String);
procedure Reset(var F: TypedFile; RecSize: Integer);
procedure Reset(var F: File);
procedure Reset(var F: File; RecSize: Integer);
procedure Rewrite(var F: TypedFile; RecSize: Integer);
procedure Rewrite(var F: File);
procedure Rewrite(var F: File; RecSize: Integer);
procedure Close(var F: TypedFile);
procedure Close(var F: File);
procedure Erase(var F: TypedFile);
procedure Erase(var F: File);
procedure Rename(var F: TypedFile; const NewName: String);
procedure Rename(var F: File; const NewName: String);
procedure Seek(var F: TypedFile; N: Integer);
procedure Seek(var F: File; N: Integer);
function FilePos(var F: TypedFile): Integer;
function FilePos(var F: File): Integer;
function FileSize(var F: TypedFile): Integer;
function FileSize(var F: File): Integer;
function Eof(var F: TypedFile): Boolean;
function Eof(var F: File): Boolean;
procedure Truncate(var F: TypedFile);
procedure Truncate(var F: File);
procedure BlockRead(var F: File; var Buf; Count: Integer);
procedure BlockRead(var F: File; var Buf; Count: Integer; var Result: Integer);
procedure BlockWrite(var F: File; var Buf; Count: Integer);
procedure BlockWrite(var F: File; var Buf; Count: Integer; var Result: Integer);
{ Read and Write of a typed file: one record from or to V. }
procedure ReadRecord(var F: FileRec; var V);
procedure WriteRecord(var F: FileRec; var V);

implementation

const
  HeapChunk = 65536;
  BlockMagic = 1263948360;   { marks a block in use }
  UsedBit = 1;
  PrevFreeBit = 2;
  SizeMask = -8;
  SmallLimit = 1024;         { blocks below this size have a list per size }
  SmallLists = 128;
  RealDigits = 17;      { significant digits of a Double }
  NoRealWidth = -32768; { the width the compiler passes for a real written without one }
  RealTextMax = 1100;
  ValMaxDigits = 800;   { digits of a number that Val takes into account }
  ApproxDigits = 19;    { digits of the first approximation }

type
  { The buffer of a typed or untyped file: bytes read ahead (the file's
    BufPos..BufEnd), or Pending bytes written behind, which go to Handle
    when the buffer is needed otherwise, at Close and when the program
    ends (also for a file never closed). }
  FileBlock = record
    Handle: Integer;
    Pending: Integer;
    Data: array[0..4087] of Char;
  end;
  PFileBlock = ^FileBlock;
  ArgBuffer = array[0..32767] of Char;
  PArgBuffer = ^ArgBuffer;
  NameBuffer = array[0..255] of Char;
  { Base-10000 big number, least significant limb first. }
  BigNum = record
    Len: Integer;
    Limb: array[0..399] of Integer;
  end;
  { A real's decimal digits: Digit[0] stands for 10^Exp10; the digits from
    RealDigits on are zero. }
  DecimalReal = record
    Zero, Neg: Boolean;
    Special: Integer;    { 0 finite, 1 infinite, 2 not a number }
    Exp10: Integer;
    Digit: array[0..17] of Integer;
  end;
  ValDigits = array[0..799] of Byte;
  RealText = record
    Len: Integer;
    Ch: array[0..1099] of Char;
  end;

var
  HeapStart, HeapTop, HeapEnd: Integer;
  SmallFree: array[0..127] of Integer;
  SmallMap: array[0..3] of Integer;
  BitOf: array[0..31] of Integer;   { BitOf[N] = 2^N (shifts by a variable are avoided) }
  BigFree: array[0..31] of Integer;
  ObjTemp: Pointer;
  ObjFailed: Boolean;  { set by Fail, checked after the constructor New called }
  ArgText: PArgBuffer;
  ArgSpace: ArgBuffer;
  ArgLen, ArgCount: Integer;
  ArgsRead: Boolean;
  SignalStack: array[0..16383] of Integer;
  InBuf, OutBuf: array[0..32767] of Char;
  OutputIsTerminal: Boolean;
  StdoutWriter: PTextRec;  { the text file that wrote the standard output last (nil: none yet) }
  MTState: array[0..623] of Integer;
  MTIndex, MTSeed: Integer;
  MTReady: Boolean;
  StackTop: Integer;     { the frame of the start-up code }
  IONoCheck: Boolean;    { set around the calls compiled under $I- }
  FaultEip, FaultEbp, FaultEsp: Integer;  { where a signal interrupted the program (FaultEip 0: none) }
  FindingLine: Boolean;  { set while a run-time error looks for its line }
  FileBlocks: array[0..63] of PFileBlock;  { the buffers of the open files (nil: free) }

{ ---- system calls ---- }

{ The one system call routine of the run-time library: the other units
  declare it as  function SysCall(Nr, A, B, C: Integer): Integer;
  external 'systemcall';  (the label makes it public, not a name of every
  program's scope). }
function SysCall(Nr, A, B, C: Integer): Integer; assembler; 'systemcall';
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
    WriteRaw(T.Handle, T.BufPtr^, T.BufPos);
    T.BufPos := 0;
  end;
end;

{ Output and a text file opened with the empty name both write the standard
  output through buffers of their own; the text of one is written out before
  the other adds to its buffer, so that the writes come out in their order. }
procedure TakeStdout(var T: TextRec);
begin
  if StdoutWriter <> nil then
    if (StdoutWriter^.Handle = 1) and (StdoutWriter^.Mode = 2) then
      FlushText(StdoutWriter^);
  StdoutWriter := @T;
end;

{ Writes what a typed or untyped file's buffer holds for its file. }
procedure FlushBlock(B: PFileBlock);
begin
  if B^.Pending > 0 then
    WriteRaw(B^.Handle, B^.Data, B^.Pending);
  B^.Pending := 0;
end;

{ Writes what the typed and untyped files wrote behind: before a file is
  opened, erased or renamed (another file variable then sees every record
  written), and when the program ends. }
procedure FlushFileBlocks;
var
  I: Integer;
begin
  for I := 0 to 63 do
    if FileBlocks[I] <> nil then
      FlushBlock(FileBlocks[I]);
end;

{ Writes what is left in the buffers of the standard outputs and of the
  typed and untyped files. }
procedure FlushStandard;
begin
  TakeStdout(PTextRec(@Output)^);
  FlushText(PTextRec(@Output)^);
  FlushText(PTextRec(@ErrOutput)^);
  FlushText(PTextRec(@StdErr)^);
  FlushFileBlocks;
end;

procedure CallExitProc(P: Pointer); assembler;
asm
  push ebx
  push esi
  push edi
  mov eax, [P]
  call eax
  pop edi
  pop esi
  pop ebx
end;

{ Runs the exit procedures, the last installed first, with ExitCode set. }
procedure RunExitProcs(Code: Integer);
var
  P: Pointer;
begin
  ExitCode := Code;
  while ExitProc <> nil do
  begin
    P := ExitProc;
    ExitProc := nil;
    CallExitProc(P);
  end;
end;


{ ---- I/O errors ----

  An I/O error is recorded in InOutRes. A call compiled under $I+ ends the
  program with it; under $I- the compiler sets IONoCheck around the call and
  the program goes on. While an error is recorded and not yet taken by
  IOResult, every I/O routine does nothing. }

procedure IOChecksOff; 'iochecksoff';
begin
  IONoCheck := True;
end;

procedure IOChecksOn; 'iocheckson';
begin
  IONoCheck := False;
end;

procedure IOError(Code: Integer);
begin
  if InOutRes = 0 then
    InOutRes := Code;
  if not IONoCheck then
    RunError(Code);
end;

{ True when an earlier error is still recorded: the routine does nothing. }
function IOBlocked: Boolean;
begin
  IOBlocked := InOutRes <> 0;
  if (InOutRes <> 0) and not IONoCheck then
    RunError(InOutRes);
end;

{ ---- signals ----

  Division by zero, floating-point faults and protection faults end the
  program with a run-time error. The handlers run on a stack of their own,
  so that a stack overflow is reported as well. The FPU raises division by
  zero, overflow and invalid operations; precision, underflow and
  denormal results stay masked. }

{ The registers of the interrupted code, for the line of the error. }
procedure NoteFault(Context: Integer);
begin
  if Context = 0 then
    exit;
  FaultEip := PInteger(Context + 76)^;
  FaultEbp := PInteger(Context + 44)^;
  FaultEsp := PInteger(Context + 48)^;
end;

procedure FpeHandler(Sig: Integer; Info: PInteger; Context: Integer);
var
  Code: Integer;
begin
  NoteFault(Context);
  Code := 207;
  if Info <> nil then
    case PInteger(Integer(Info) + 8)^ of
      1, 3: Code := 200;     { integer and real division by zero }
      2: Code := 215;        { integer overflow }
      4: Code := 205;        { real overflow }
      5: Code := 206;        { real underflow }
    end;
  RunError(Code);
end;

{ Unsigned A < B on addresses (stack addresses have the top bit set). }
function AddressBelow(A, B: Integer): Boolean;
const
  TopBit = -2147483647 - 1;
begin
  AddressBelow := (A xor TopBit) < (B xor TopBit);
end;

{ A fault in the stack region, from the program's first frame down to a
  little below the stack pointer of the faulting code, is a stack
  overflow: endless recursion or locals too large for the stack. Any other
  fault is an access through a wrong pointer. }
procedure SegvHandler(Sig: Integer; Info: PInteger; Context: Integer);
var
  Addr, Sp: Integer;
begin
  NoteFault(Context);
  if (Info <> nil) and (Context <> 0) then
  begin
    Addr := PInteger(Integer(Info) + 12)^;
    Sp := PInteger(Context + 48)^;     { the saved esp of the interrupted code }
    if not AddressBelow(Addr, Sp - 65536) and AddressBelow(Addr, StackTop) then
      RunError(202);
  end;
  RunError(216);
end;

{ An FPU fault is reported at the next FPU instruction; this one makes a
  pending fault (such as an overflowing store) end the program now. }
procedure CheckFpu; assembler;
asm
  wait
end;

procedure SetFpuControl(Cw: Integer); assembler;
asm
  fninit
  fldcw word [Cw]
end;

{ Code compiled for processors with SSE2 does its Double arithmetic in
  the SSE registers: on a processor with SSE (CPUID present, feature bit
  25) the SSE control register gets the same settings as the FPU: round
  to nearest, division by zero, overflow and invalid operations raise
  SIGFPE (6400 = 1900h: precision, underflow and denormal masked). }
procedure SetSseControl; assembler;
asm
  pushfd
  pop eax
  mov ecx, eax
  xor eax, 2097152
  push eax
  popfd
  pushfd
  pop eax
  push ecx
  popfd
  xor eax, ecx
  test eax, 2097152
  je @none
  push ebx
  mov eax, 1
  cpuid
  pop ebx
  test edx, 33554432
  je @none
  push 6400
  ldmxcsr [esp]
  pop eax
@none:
end;

procedure InstallSignals;
var
  Act: array[0..3] of Integer;
  Alt: array[0..2] of Integer;
begin
  StackTop := Integer(@Act);
  Alt[0] := Integer(@SignalStack);
  Alt[1] := 0;
  Alt[2] := SizeOf(SignalStack);
  SysCall(186, Integer(@Alt), 0, 0);
  { handler, mask, flags (SA_SIGINFO, SA_ONSTACK), restorer }
  Act[1] := 0;
  Act[2] := 134217732;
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
  SysCall(67, 7, Integer(@Act), 0);
  { double precision, as reals are 8 bytes; division by zero, overflow and
    invalid operations raise SIGFPE }
  SetFpuControl(4658);
  SetSseControl;
end;

{ ---- where a run-time error happened ----

  Every module of the program carries a line table (the program lists them
  in LineTables): the first and the end address of its code, the number of
  entries, flags (1: the system unit, whose table has no entries; 2: lines
  take four bytes, else two), the address where the code of each entry
  starts, in rising order, then their lines, then the name of the source
  file. An error names the line of the first code address outside the
  system unit: where the signal struck, else the return addresses along
  the chain of frames (every routine of the system unit has a frame). }

{ The frame of the routine that calls this one. }
function CallerFrame: Integer; assembler;
asm
  mov eax, [ebp]
end;

{ 0: Addr lies in no module with a table (or before its first entry),
  1: in the system unit, 2: in a module's code, whose source name and
  line are returned. }
function FindLine(Addr: Integer; var Name: String; var Line: Integer): Integer;
var
  I, T, Count, Lo, Hi, Mid, Width, P, N: Integer;
begin
  FindLine := 0;
  I := 0;
  while LineTables[I] <> nil do
  begin
    T := Integer(LineTables[I]);
    if not AddressBelow(Addr, PInteger(T)^) and AddressBelow(Addr, PInteger(T + 4)^) then
    begin
      if PInteger(T + 12)^ and 1 <> 0 then
      begin
        FindLine := 1;
        exit;
      end;
      Count := PInteger(T + 8)^;
      { the last entry at or below Addr }
      Lo := 0;
      Hi := Count - 1;
      while Lo <= Hi do
      begin
        Mid := (Lo + Hi) div 2;
        if AddressBelow(Addr, PInteger(T + 16 + 4 * Mid)^) then
          Hi := Mid - 1
        else
          Lo := Mid + 1;
      end;
      if Hi < 0 then
        exit;
      Width := 2;
      if PInteger(T + 12)^ and 2 <> 0 then
        Width := 4;
      P := T + 16 + 4 * Count + Width * Hi;
      Line := PInteger(P)^;
      if Width = 2 then
        Line := Line and 65535;
      P := T + 16 + (4 + Width) * Count;
      N := PByte(P)^;
      Name[0] := Chr(N);
      for I := 1 to N do
        Name[I] := PChar(P + I)^;
      FindLine := 2;
      exit;
    end;
    I := I + 1;
  end;
end;

{ ' at NAME line N' for the error of the routine whose frame is Frame, or
  ''; At becomes the code address of the error when one is found. A frame
  is trusted while frames rise towards the program's first one. }
procedure ErrorPlace(Frame: Integer; var S: String; var At: Integer);
const
  Above = 256;  { the program's first frame lies this close above StackTop }
var
  Addr, Low, Line, Steps, Kind: Integer;
  Name, Num: String;
begin
  S := '';
  if FindingLine then
    exit;
  FindingLine := True;
  if FaultEip <> 0 then
  begin
    Addr := FaultEip;
    Low := FaultEsp;
    Frame := FaultEbp;
  end
  else
  begin
    Addr := PInteger(Frame + 4)^ - 1;
    Low := Frame + 8;
    Frame := PInteger(Frame)^;
  end;
  Steps := 0;
  repeat
    Kind := FindLine(Addr, Name, Line);
    if Kind = 2 then
    begin
      At := Addr;
      Str(Line, Num);
      S := ' at ' + Name + ' line ' + Num;
      exit;
    end;
    { in the system unit: the return address of its frame (which a
      caller's temporaries of an odd size may have left unaligned) }
    if (Kind = 0) or AddressBelow(Frame, Low) or
       AddressBelow(StackTop + Above, Frame) then
      exit;
    Addr := PInteger(Frame + 4)^ - 1;
    Low := Frame + 8;
    Frame := PInteger(Frame)^;
    Steps := Steps + 1;
  until Steps > 100000;
end;

procedure RunError(Code: Integer);
var
  S, Place: String;
  At: Integer;
begin
  At := 1;
  ErrorPlace(CallerFrame, Place, At);
  ErrorAddr := Pointer(At);
  RunExitProcs(Code);
  FlushStandard;
  if ErrorAddr <> nil then
  begin
    S := 'Runtime error ';
    WriteRaw(2, S[1], Length(S));
    Str(ExitCode, S);  { as an exit procedure may have changed it }
    S := S + Place + #10;
    WriteRaw(2, S[1], Length(S));
  end;
  SysExit(ExitCode);  { the error's code, unless an exit procedure changed it }
end;

procedure RunError;
begin
  RunError(0);
end;

{ ---- heap ----

  Blocks lie one after another between HeapStart and HeapTop; the space
  from HeapTop to HeapEnd is taken from the system but not yet handed out.
  Every block starts with its size (a multiple of 8, header included) whose
  bit 0 says the block is in use and bit 1 that the block before it is
  free. A block in use holds BlockMagic in its second word; the caller's
  memory follows at offset 8. A free block holds the links of its free
  list in its second and third words and its size again in its last word,
  so that freeing its successor can find it. Neighbouring free blocks are
  always merged, and a free block at the end gives its space back to the
  top. Free blocks below 1024 bytes are kept in one list per size; larger
  ones in one list per power of two. }

procedure HeapOverflow;
begin
  RunError(203);
end;

function LogTwo(N: Integer): Integer;
var
  K: Integer;
begin
  K := 0;
  while (N shr 1) <> 0 do
  begin
    N := N shr 1;
    K := K + 1;
  end;
  LogTwo := K;
end;

procedure LinkFree(B, Size: Integer);
var
  Head, N, I: Integer;
begin
  PInteger(B)^ := Size;
  PInteger(B + Size - 4)^ := Size;
  N := B + Size;
  if N < HeapTop then
    PInteger(N)^ := PInteger(N)^ or PrevFreeBit;
  if Size < SmallLimit then
  begin
    I := Size shr 3;
    Head := SmallFree[I];
    SmallFree[I] := B;
    SmallMap[I shr 5] := SmallMap[I shr 5] or BitOf[I and 31];
  end
  else
  begin
    I := LogTwo(Size);
    Head := BigFree[I];
    BigFree[I] := B;
  end;
  PInteger(B + 4)^ := Head;
  PInteger(B + 8)^ := 0;
  if Head <> 0 then
    PInteger(Head + 8)^ := B;
end;

procedure UnlinkFree(B: Integer);
var
  Size, Next, Prev, N, I: Integer;
begin
  Size := PInteger(B)^ and SizeMask;
  Next := PInteger(B + 4)^;
  Prev := PInteger(B + 8)^;
  if Next <> 0 then
    PInteger(Next + 8)^ := Prev;
  if Prev <> 0 then
    PInteger(Prev + 4)^ := Next
  else if Size < SmallLimit then
  begin
    I := Size shr 3;
    SmallFree[I] := Next;
    if Next = 0 then
      SmallMap[I shr 5] := SmallMap[I shr 5] and not BitOf[I and 31];
  end
  else
    BigFree[LogTwo(Size)] := Next;
  N := B + Size;
  if N < HeapTop then
    PInteger(N)^ := PInteger(N)^ and not PrevFreeBit;
end;

{ A free block of at least Need bytes, taken out of its list; 0 if none. }
function TakeFree(Need: Integer): Integer;
var
  I, W, B, K: Integer;
begin
  TakeFree := 0;
  if Need < SmallLimit then
  begin
    I := Need shr 3;
    while I < SmallLists do
    begin
      W := SmallMap[I shr 5];
      if (W and BitOf[I and 31]) <> 0 then
      begin
        B := SmallFree[I];
        UnlinkFree(B);
        TakeFree := B;
        exit;
      end;
      if W = 0 then
        I := (I or 31) + 1
      else
        I := I + 1;
    end;
    K := LogTwo(SmallLimit);
  end
  else
    K := LogTwo(Need);
  B := BigFree[K];
  while B <> 0 do
  begin
    if (PInteger(B)^ and SizeMask) >= Need then
    begin
      UnlinkFree(B);
      TakeFree := B;
      exit;
    end;
    B := PInteger(B + 4)^;
  end;
  for K := K + 1 to 31 do
  begin
    B := BigFree[K];
    if B <> 0 then
    begin
      UnlinkFree(B);
      TakeFree := B;
      exit;
    end;
  end;
end;

{ Moves HeapTop up by Bytes and returns its old value; 0 when the heap
  size or the system does not allow it. }
function GrowHeap(Bytes: Integer): Integer;
var
  NewEnd, Want: Integer;
begin
  GrowHeap := 0;
  if HeapStart = 0 then
  begin
    HeapStart := SysCall(45, 0, 0, 0);
    HeapStart := (HeapStart + 7) and -8;
    HeapTop := HeapStart;
    HeapEnd := HeapStart;
  end;
  if Bytes > HeapEnd - HeapTop then
  begin
    Want := HeapTop - HeapStart + Bytes;
    if (HeapSize >= 0) and ((Want > HeapSize) or (Want < 0)) then
      exit;
    NewEnd := HeapTop + Bytes - HeapEnd;
    NewEnd := HeapEnd + (NewEnd + HeapChunk - 1) div HeapChunk * HeapChunk;
    if SysCall(45, NewEnd, 0, 0) <> NewEnd then
      exit;
    HeapEnd := NewEnd;
  end;
  GrowHeap := HeapTop;
  HeapTop := HeapTop + Bytes;
end;

function CallHeapError(F: Pointer; Size: Integer): Integer; assembler;
asm
  push ebx
  push esi
  push edi
  push dword [Size]
  mov eax, [F]
  call eax
  pop edi
  pop esi
  pop ebx
end;

{ After Size bytes could not be had: true when GetMem gives nil, false
  when it tries again, as HeapError says; without HeapError error 203. }
function HeapFailed(Size: Integer): Boolean;
var
  R: Integer;
begin
  R := 0;
  if HeapError <> nil then
    R := CallHeapError(HeapError, Size);
  if (R <> 1) and (R <> 2) then
    HeapOverflow;
  HeapFailed := R = 1;
end;

procedure GetMem(var P: Pointer; Size: Integer); 'getmem';
var
  Need, B, Have: Integer;
begin
  P := nil;
  if Size <= 0 then
    exit;
  repeat
    B := 0;
    Need := 0;
    if Size <= 2147483000 then
    begin
      Need := (Size + 15) and -8;
      if Need < 16 then
        Need := 16;
      if Need < SmallLimit then
      begin
        B := SmallFree[Need shr 3];
        if B <> 0 then
          UnlinkFree(B);
      end;
      if B = 0 then
        B := TakeFree(Need);
      if B <> 0 then
      begin
        Have := PInteger(B)^ and SizeMask;
        if Have - Need >= 16 then
          LinkFree(B + Need, Have - Need)
        else
          Need := Have;
      end
      else
        B := GrowHeap(Need);
    end;
  until (B <> 0) or HeapFailed(Size);
  if B = 0 then
    exit;
  PInteger(B)^ := Need or UsedBit;
  PInteger(B + 4)^ := BlockMagic;
  P := Pointer(B + 8);
end;

procedure FreeMem(var P: Pointer; Size: Integer); 'freemem';
var
  B, N, S, PS: Integer;
begin
  if P = nil then
    exit;
  B := Integer(P) - 8;
  if (B < HeapStart) or (B >= HeapTop) or ((B and 7) <> 0) then
    RunError(204);
  if (PInteger(B + 4)^ <> BlockMagic) or ((PInteger(B)^ and UsedBit) = 0) then
    RunError(204);
  S := PInteger(B)^ and SizeMask;
  PInteger(B + 4)^ := 0;
  N := B + S;
  if N < HeapTop then
    if (PInteger(N)^ and UsedBit) = 0 then
    begin
      UnlinkFree(N);
      S := S + (PInteger(N)^ and SizeMask);
    end;
  if (PInteger(B)^ and PrevFreeBit) <> 0 then
  begin
    PS := PInteger(B - 4)^;
    UnlinkFree(B - PS);
    B := B - PS;
    S := S + PS;
  end;
  if B + S = HeapTop then
    HeapTop := B
  else
    LinkFree(B, S);
end;

{ The heap top as a mark for Release. }
procedure Mark(var P: Pointer);
begin
  if HeapStart = 0 then
    GrowHeap(0);
  P := Pointer(HeapTop);
end;

{ Frees every block allocated since Mark gave P: the top comes down to the
  first block that does not lie wholly below P (a block that reaches past
  P was allocated after the mark), the free blocks above the new top leave
  their lists, and a free block just below it goes back to the top. }
procedure Release(var P: Pointer);
var
  Mk, B, Prev, Next, I: Integer;

  procedure DropFrom(Head: Integer);
  begin
    while Head <> 0 do
    begin
      Next := PInteger(Head + 4)^;
      if Head >= B then
        UnlinkFree(Head);
      Head := Next;
    end;
  end;

begin
  Mk := Integer(P);
  if (HeapStart = 0) or (Mk >= HeapTop) then
    exit;
  B := HeapStart;
  Prev := 0;
  while (B < HeapTop) and (B + (PInteger(B)^ and SizeMask) <= Mk) do
  begin
    Prev := B;
    B := B + (PInteger(B)^ and SizeMask);
  end;
  for I := 0 to SmallLists - 1 do
    DropFrom(SmallFree[I]);
  for I := 0 to 31 do
    DropFrom(BigFree[I]);
  HeapTop := B;
  if Prev <> 0 then
    if (PInteger(Prev)^ and UsedBit) = 0 then
    begin
      UnlinkFree(Prev);
      HeapTop := Prev;
    end;
end;

{ What the heap can still hand out: every free area (a free block, or the
  room between the top and the heap size) gives one block of its size less
  the header. Total adds them up, Largest is the biggest. }
procedure HeapFree(var Total, Largest: Integer);
var
  I: Integer;

  procedure Area(S: Integer);
  begin
    S := S - 8;
    if S > 0 then
    begin
      Total := Total + S;
      if S > Largest then
        Largest := S;
    end;
  end;

  procedure List(B: Integer);
  begin
    while B <> 0 do
    begin
      Area(PInteger(B)^ and SizeMask);
      B := PInteger(B + 4)^;
    end;
  end;

begin
  Total := 0;
  Largest := 0;
  if HeapSize >= 0 then
    Area((HeapSize - (HeapTop - HeapStart)) and SizeMask)
  else
    Area(MaxLongInt - (HeapTop - HeapStart));
  for I := 0 to SmallLists - 1 do
    List(SmallFree[I]);
  for I := 0 to 31 do
    List(BigFree[I]);
end;

{ The free heap bytes. }
function MemAvail: Integer;
var
  Total, Largest: Integer;
begin
  HeapFree(Total, Largest);
  MemAvail := Total;
end;

{ The largest block GetMem can allocate now. }
function MaxAvail: Integer;
var
  Total, Largest: Integer;
begin
  HeapFree(Total, Largest);
  MaxAvail := Largest;
end;

procedure FillChar(var X; Count: Integer; Value: Integer); assembler;
asm
  push edi
  mov edi, [X]
  mov ecx, [Count]
  mov eax, [Value]
  cmp ecx, 0
  jle @done
  cld
  rep stosb
@done:
  pop edi
end;

{ A character or a boolean fills with its code. }
procedure FillChar(var X; Count: Integer; Value: Char);
begin
  FillChar(X, Count, Ord(Value));
end;

procedure FillChar(var X; Count: Integer; Value: Boolean);
begin
  FillChar(X, Count, Ord(Value));
end;

{ Copies ecx bytes (ecx > 0) from esi to edi; the areas may overlap. The
  copy runs forwards, by dwords with up to three single bytes after them
  (fewer than 8 bytes one at a time, quicker than starting rep movs),
  unless edi starts inside the source: then it runs backwards, the bytes at
  the top first. Leaves the direction flag clear; changes eax, ecx, edx, esi
  and edi. }
procedure MoveBytes; assembler;
asm
  mov eax, edi
  sub eax, esi
  je @done
  cmp eax, ecx
  jb @backward
  cmp ecx, 8
  jb @bytes
  cld
  mov edx, ecx
  shr ecx, 2
  rep movsd
  mov ecx, edx
  and ecx, 3
  rep movsb
  jmp @done
@bytes:
  mov al, [esi]
  mov [edi], al
  inc esi
  inc edi
  dec ecx
  jne @bytes
  jmp @done
@backward:
  lea esi, [esi + ecx - 1]
  lea edi, [edi + ecx - 1]
  std
  mov edx, ecx
  and ecx, 3
  rep movsb
  mov ecx, edx
  shr ecx, 2
  sub esi, 3
  sub edi, 3
  rep movsd
  cld
@done:
end;

{ Copies Count bytes; the areas may overlap. }
{ Never called: the compiler turns Pack and Unpack into Move. }
procedure Pack(var A; I: Integer; var Z);
begin
end;

procedure Unpack(var Z; var A; I: Integer);
begin
end;

procedure Move(var Source; var Dest; Count: Integer); assembler;
asm
  push esi
  push edi
  mov esi, [Source]
  mov edi, [Dest]
  mov ecx, [Count]
  cmp ecx, 0
  jle @done
  call MoveBytes
@done:
  pop edi
  pop esi
end;

{ Objects: esi holds the VMT (whose first item is the object's size); the new
  object is returned in edi and esi. }
procedure DoCreateObject(Vmt: PInteger);
begin
  ObjFailed := False;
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

procedure Fail;
begin
  ObjFailed := True;
end;

procedure DoCheckObject;
begin
  if ObjFailed then
  begin
    ObjFailed := False;
    FreeMem(ObjTemp, 0);
    ObjTemp := nil;
  end;
end;

{ After the constructor that New called: edi is the object, or nil when
  the constructor failed (its memory is given back). }
procedure CheckObject; assembler; 'checkobject';
asm
  mov [ObjTemp], edi
  call DoCheckObject
  mov edi, [ObjTemp]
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

{ Target := Source, cut at Limit characters. }
procedure Sys_StrCopy(var Target; var Source; Limit: Integer); assembler; 'strcopy';
asm
  push esi
  push edi
  mov esi, [Source]
  mov edi, [Target]
  xor ecx, ecx
  mov cl, [esi]
  cmp ecx, [Limit]
  jle @fits
  mov ecx, [Limit]
@fits:
  push edi
  push ecx
  inc esi
  inc edi
  cmp ecx, 0
  jle @empty
  call MoveBytes
@empty:
  pop ecx
  pop edi
  mov [edi], cl
  pop edi
  pop esi
end;

{ Appends Source to Target, cut at Limit characters. }
procedure Sys_StrAppend(var Target; var Source; Limit: Integer); assembler; 'strappend';
asm
  push esi
  push edi
  mov esi, [Source]
  mov edi, [Target]
  xor eax, eax
  xor ecx, ecx
  mov al, [edi]
  mov cl, [esi]
  mov edx, [Limit]
  sub edx, eax
  cmp ecx, edx
  jle @fits
  mov ecx, edx
@fits:
  cmp ecx, 0
  jle @done
  push edi
  push ecx
  lea edi, [edi + eax + 1]
  inc esi
  call MoveBytes
  pop ecx
  pop edi
  add [edi], cl
@done:
  pop edi
  pop esi
end;

procedure Sys_StrCat(var Target; var Source); assembler; 'strcat';
asm
  push dword 255
  push dword [Source]
  push dword [Target]
  call Sys_StrAppend
end;

{ The string of the Len characters of Source (at most 255); a negative Len
  stands for -Len characters ended early by the first #0. }
procedure Sys_CharsToStr(var Target; var Source; Len: Integer); 'charstostr';
var
  S, T: PByte;
  N: Integer;
begin
  S := PByte(@Source);
  T := PByte(@Target);
  if Len < 0 then
  begin
    N := 0;
    while (N < -Len) and (PByte(Integer(S) + N)^ <> 0) do
      Inc(N);
    Len := N;
  end;
  if Len > 255 then
    Len := 255;
  Move(S^, PByte(Integer(T) + 1)^, Len);
  T^ := Len;
end;

{ The Len characters of an array of characters from the string Source: its
  characters, cut or padded with #0. }
procedure Sys_StrToChars(var Target; var Source; Len: Integer); 'strtochars';
var
  N: Integer;
begin
  N := PByte(@Source)^;
  if N > Len then
    N := Len;
  Move(PByte(Integer(@Source) + 1)^, Target, N);
  FillChar(PByte(Integer(@Target) + N)^, Len - N, 0);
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

{ The result is written straight into the caller's string, whose address
  is pushed before the parameters (above Count). }
function Copy(const S: String; Index, Count: Integer): String; assembler;
asm
  push esi
  push edi
  mov esi, [S]
  mov edi, [ebp + 20]
  xor eax, eax
  mov al, [esi]
  mov edx, [Index]
  cmp edx, 1
  jge @low
  mov edx, 1
@low:
  mov ecx, [Count]
  cmp edx, eax
  jg @empty
  cmp ecx, 0
  jle @empty
  sub eax, edx
  inc eax
  cmp ecx, eax
  jle @fits
  mov ecx, eax
@fits:
  mov [edi], cl
  inc edi
  add esi, edx
  call MoveBytes
  jmp @done
@empty:
  mov byte [edi], 0
@done:
  pop edi
  pop esi
end;

{ The first character of Sub is looked for with repne scasb, the rest
  compared at each place it is found. }
function Pos(const Sub, S: String): Integer; assembler;
asm
  push esi
  push edi
  mov esi, [Sub]
  mov edi, [S]
  xor ecx, ecx
  xor edx, edx
  mov dl, [esi]
  mov cl, [edi]
  xor eax, eax
  test edx, edx
  je @done
  sub ecx, edx
  jl @done
  inc ecx
  mov al, [esi + 1]
  inc edi
  cld
@scan:
  repne scasb
  jne @missing
  push ecx
  push esi
  push edi
  add esi, 2
  mov ecx, edx
  dec ecx
  repe cmpsb
  pop edi
  pop esi
  pop ecx
  jne @scan
  mov eax, edi
  sub eax, [S]
  dec eax
  jmp @done
@missing:
  xor eax, eax
@done:
  pop edi
  pop esi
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
  T: String;
begin
  L := Length(S);
  N := Length(Src);
  if N = 0 then
    exit;
  if Index < 1 then
    Index := 1;
  if Index > L + 1 then
    Index := L + 1;
  { The result is cut at 255 characters: first the tail, then the inserted
    text itself. Src may be S itself, so it is copied first. }
  if N > 256 - Index then
    N := 256 - Index;
  Tail := L - Index + 1;
  if Tail > 256 - Index - N then
    Tail := 256 - Index - N;
  T := Src;
  Move(S[Index], S[Index + N], Tail);
  Move(T[1], S[Index], N);
  S[0] := Chr(Index - 1 + N + Tail);
end;

function UpCase(C: Char): Char;
begin
  if (C >= 'a') and (C <= 'z') then
    UpCase := Chr(Ord(C) - 32)
  else
    UpCase := C;
end;

function UpCase(const S: String): String;
var
  R: String;
  I: Integer;
begin
  R := S;
  for I := 1 to Length(R) do
    if (R[I] >= 'a') and (R[I] <= 'z') then
      R[I] := Chr(Ord(R[I]) - 32);
  UpCase := R;
end;

function LowerCase(C: Char): Char;
begin
  if (C >= 'A') and (C <= 'Z') then
    LowerCase := Chr(Ord(C) + 32)
  else
    LowerCase := C;
end;

function LowerCase(const S: String): String;
var
  R: String;
  I: Integer;
begin
  R := S;
  for I := 1 to Length(R) do
    if (R[I] >= 'A') and (R[I] <= 'Z') then
      R[I] := Chr(Ord(R[I]) + 32);
  LowerCase := R;
end;

function StringOfChar(C: Char; N: Integer): String;
var
  R: String;
  I: Integer;
begin
  if N > 255 then
    N := 255;
  if N < 0 then
    N := 0;
  for I := 1 to N do
    R[I] := C;
  R[0] := Chr(N);
  StringOfChar := R;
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

procedure Str(V: LongWord; var S: String);
begin
  UnsignedStr(Integer(V), S);
end;

{ ---- text output ---- }

function OutputRec: PTextRec;
begin
  OutputRec := PTextRec(@Output);
end;

{ True when T can be written; else the error is recorded. }
function OutputOk(var T: TextRec): Boolean;
begin
  OutputOk := False;
  if IOBlocked then
    exit;
  if T.Mode <> 2 then
  begin
    if T.Mode = 0 then
      IOError(103)
    else
      IOError(105);
    exit;
  end;
  if (T.Handle = 1) and (StdoutWriter <> @T) then
    TakeStdout(T);
  OutputOk := True;
end;

procedure PutChar(var T: TextRec; C: Char);
begin
  if T.BufPos >= T.BufSize then
    FlushText(T);
  T.BufPtr^[T.BufPos] := C;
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
  if not OutputOk(T) then
    exit;
  L := Length(S);
  PutBlanks(T, Width - L);
  for I := 1 to L do
    PutChar(T, S[I]);
end;

procedure WriteChar(var F: TextRec; C: Integer; Width: Integer); 'writechar';
begin
  if not OutputOk(F) then
    exit;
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

{ The characters up to the #0 (none for nil). }
procedure WritePChar(var F: TextRec; P: PChar; Width: Integer); 'writepchar';
var
  I, L: Integer;
begin
  if not OutputOk(F) then
    exit;
  L := 0;
  if P <> nil then
    while P[L] <> #0 do
      L := L + 1;
  PutBlanks(F, Width - L);
  for I := 0 to L - 1 do
    PutChar(F, P[I]);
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

{ ---- reals as text ----

  A Double is first turned into its exact decimal expansion (a base-10000
  big number), which is rounded to 17 significant digits, half to even.
  Formatting rounds these digits once more: to at least 15 digits (17 when
  that many are shown), then to the digits shown, half away from zero, so
  that a value such as 2.675 (stored as 2.67499999999999982236431605997495353221893310546875)
  is written as 2.68, as Pascal programs expect. }

procedure BigMulAdd(var B: BigNum; M, A: Integer);
var
  I, T, Carry: Integer;
begin
  Carry := A;
  for I := 0 to B.Len - 1 do
  begin
    T := B.Limb[I] * M + Carry;
    B.Limb[I] := T mod 10000;
    Carry := T div 10000;
  end;
  while Carry > 0 do
  begin
    B.Limb[B.Len] := Carry mod 10000;
    Carry := Carry div 10000;
    B.Len := B.Len + 1;
  end;
end;

{ Decimal digit P of B, counted from the least significant one (0). }
function BigDigit(var B: BigNum; P: Integer): Integer;
var
  V, I: Integer;
begin
  if (P < 0) or (P div 4 >= B.Len) then
  begin
    BigDigit := 0;
    exit;
  end;
  V := B.Limb[P div 4];
  for I := 1 to P mod 4 do
    V := V div 10;
  BigDigit := V mod 10;
end;

{ B := B * Base^N, in steps of StepFactor = Base^Step. }
procedure BigPower(var B: BigNum; Base, Step, StepFactor, N: Integer);
var
  M, I: Integer;
begin
  while N >= Step do
  begin
    BigMulAdd(B, StepFactor, 0);
    N := N - Step;
  end;
  M := 1;
  for I := 1 to N do
    M := M * Base;
  if M > 1 then
    BigMulAdd(B, M, 0);
end;

{ B := MHi * 2^32 + Lo, the mantissa of a double. }
procedure BigFromMantissa(var B: BigNum; MHi, Lo: Integer);
begin
  B.Len := 0;
  BigMulAdd(B, 1, MHi);
  BigMulAdd(B, 65536, (Lo shr 16) and 65535);
  BigMulAdd(B, 65536, Lo and 65535);
end;

{ The parts of a finite double: |V| = M * 2^E, with M held as
  MHi * 2^32 + Lo. }
procedure SplitDouble(V: Double; var MHi, Lo, E: Integer);
var
  Hi: Integer;
begin
  Lo := PInteger(@V)^;
  Hi := PInteger(Integer(@V) + 4)^;
  E := (Hi shr 20) and 2047;
  MHi := Hi and 1048575;
  if E = 0 then
    E := -1074
  else
  begin
    MHi := MHi + 1048576;
    E := E - 1075;
  end;
end;

{ Adds one unit to digit N - 1 of D (N = 0: to the digit before the first). }
procedure IncrementDigits(var D: DecimalReal; N: Integer);
var
  I: Integer;
begin
  I := N - 1;
  while (I >= 0) and (D.Digit[I] = 9) do
  begin
    D.Digit[I] := 0;
    I := I - 1;
  end;
  if I >= 0 then
    D.Digit[I] := D.Digit[I] + 1
  else
  begin
    for I := 1 to RealDigits - 1 do
      D.Digit[I] := 0;
    D.Digit[0] := 1;
    D.Exp10 := D.Exp10 + 1;
  end;
  D.Zero := False;
end;

{ Keeps N significant digits of D, rounding half away from zero. }
procedure RoundDigits(var D: DecimalReal; N: Integer);
var
  I: Integer;
  Up: Boolean;
begin
  if D.Zero or (N >= RealDigits) then
    exit;
  if N < 0 then
  begin
    D.Zero := True;
    for I := 0 to RealDigits - 1 do
      D.Digit[I] := 0;
    exit;
  end;
  Up := D.Digit[N] >= 5;
  for I := N to RealDigits - 1 do
    D.Digit[I] := 0;
  if Up then
    IncrementDigits(D, N)
  else if N = 0 then
    D.Zero := True;
end;

{ The precision the digits are rounded to before N of them are shown. }
function FirstRounding(N: Integer): Integer;
begin
  N := N + 3;
  if N < 15 then
    N := 15;
  if N > RealDigits then
    N := RealDigits;
  FirstRounding := N;
end;

procedure RealToDecimal(V: Double; var D: DecimalReal);
var
  Hi, Lo, E, MHi, I, N, Shift, Top: Integer;
  B: BigNum;
  Up: Boolean;
begin
  Lo := PInteger(@V)^;
  Hi := PInteger(Integer(@V) + 4)^;
  D.Neg := Hi < 0;
  D.Special := 0;
  D.Zero := False;
  D.Exp10 := 0;
  for I := 0 to RealDigits do
    D.Digit[I] := 0;
  if ((Hi shr 20) and 2047) = 2047 then
  begin
    if ((Hi and 1048575) = 0) and (Lo = 0) then
      D.Special := 1
    else
      D.Special := 2;
    exit;
  end;
  if ((Hi and 2147483647) = 0) and (Lo = 0) then
  begin
    D.Zero := True;
    exit;
  end;
  SplitDouble(V, MHi, Lo, E);
  { Factors of two cancel against the powers of five below. }
  while (E < 0) and ((Lo and 1) = 0) do
  begin
    Lo := ((Lo shr 1) and 2147483647) or ((MHi and 1) shl 31);
    MHi := MHi shr 1;
    E := E + 1;
  end;
  BigFromMantissa(B, MHi, Lo);
  Shift := 0;
  if E > 0 then
    BigPower(B, 2, 16, 65536, E)
  else if E < 0 then
  begin
    { m * 2^-k = m * 5^k / 10^k }
    Shift := -E;
    BigPower(B, 5, 7, 78125, Shift);
  end;
  Top := B.Limb[B.Len - 1];
  N := 4 * (B.Len - 1);
  while Top > 0 do
  begin
    N := N + 1;
    Top := Top div 10;
  end;
  D.Exp10 := N - 1 - Shift;
  for I := 0 to RealDigits - 1 do
    D.Digit[I] := BigDigit(B, N - 1 - I);
  I := BigDigit(B, N - 1 - RealDigits);
  Up := I > 5;
  if I = 5 then
  begin
    Up := (D.Digit[RealDigits - 1] and 1) <> 0;
    I := N - 2 - RealDigits;
    while (not Up) and (I >= 0) do
    begin
      if BigDigit(B, I) <> 0 then
        Up := True;
      I := I - 1;
    end;
  end;
  if Up then
    IncrementDigits(D, RealDigits);
end;

procedure AddText(var R: RealText; C: Char);
begin
  if R.Len < RealTextMax then
  begin
    R.Ch[R.Len] := C;
    R.Len := R.Len + 1;
  end;
end;

function DigitChar(var D: DecimalReal; I: Integer): Char;
begin
  if D.Zero or (I < 0) or (I >= RealDigits) then
    DigitChar := '0'
  else
    DigitChar := Chr(48 + D.Digit[I]);
end;

procedure SpecialText(var D: DecimalReal; var R: RealText);
begin
  if D.Special = 2 then
  begin
    AddText(R, 'N');
    AddText(R, 'a');
    AddText(R, 'n');
  end
  else
  begin
    if D.Neg then
      AddText(R, '-')
    else
      AddText(R, '+');
    AddText(R, 'I');
    AddText(R, 'n');
    AddText(R, 'f');
  end;
end;

{ Scientific notation: sign or blank, one digit, the point, Decs digits,
  "E", the exponent's sign and three digits. }
procedure SciText(V: Double; Decs: Integer; var R: RealText);
var
  D: DecimalReal;
  I, N, E: Integer;
begin
  R.Len := 0;
  RealToDecimal(V, D);
  if D.Special <> 0 then
  begin
    SpecialText(D, R);
    exit;
  end;
  if Decs < 1 then
    Decs := 1;
  if Decs > RealDigits - 1 then
    Decs := RealDigits - 1;
  N := Decs + 1;
  RoundDigits(D, FirstRounding(N));
  RoundDigits(D, N);
  if D.Neg then
    AddText(R, '-')
  else
    AddText(R, ' ');
  AddText(R, DigitChar(D, 0));
  AddText(R, '.');
  for I := 1 to Decs do
    AddText(R, DigitChar(D, I));
  AddText(R, 'E');
  E := D.Exp10;
  if D.Zero then
    E := 0;
  if E < 0 then
  begin
    AddText(R, '-');
    E := -E;
  end
  else
    AddText(R, '+');
  AddText(R, Chr(48 + E div 100));
  AddText(R, Chr(48 + E div 10 mod 10));
  AddText(R, Chr(48 + E mod 10));
end;

{ The decimals shown in scientific notation for a field of Width: as many
  as fit, at least one (x:0 is the shortest form), all of them for a real
  written without a width (NoRealWidth). }
function SciDecimals(Width: Integer): Integer;
begin
  if Width = NoRealWidth then
    SciDecimals := RealDigits - 1
  else
    SciDecimals := Width - 8;
end;

{ Fixed notation with Decs decimals; scientific notation (for a field of
  Width) when Decs is negative or the number does not fit. }
procedure FixedText(V: Double; Decs, Width: Integer; var R: RealText);
var
  D: DecimalReal;
  I, N: Integer;
begin
  R.Len := 0;
  RealToDecimal(V, D);
  if D.Special <> 0 then
  begin
    SpecialText(D, R);
    exit;
  end;
  { the text must fit a string: sign, whole digits, point and decimals }
  N := Decs;
  if N > 0 then
    N := N + 1;
  if not D.Zero and (D.Exp10 >= 0) then
    N := N + D.Exp10 + 1
  else
    N := N + 1;
  if D.Neg then
    N := N + 1;
  if (Decs < 0) or (N > 255) then
  begin
    SciText(V, SciDecimals(Width), R);
    exit;
  end;
  RoundDigits(D, FirstRounding(D.Exp10 + 1 + Decs));
  RoundDigits(D, D.Exp10 + 1 + Decs);
  if D.Neg then
    AddText(R, '-');
  if D.Zero or (D.Exp10 < 0) then
    AddText(R, '0')
  else
    for I := 0 to D.Exp10 do
      AddText(R, DigitChar(D, I));
  if Decs > 0 then
  begin
    AddText(R, '.');
    for I := 1 to Decs do
      AddText(R, DigitChar(D, D.Exp10 + I));
  end;
end;

procedure PutText(var T: TextRec; var R: RealText; Width: Integer);
var
  I: Integer;
begin
  if not OutputOk(T) then
    exit;
  PutBlanks(T, Width - R.Len);
  for I := 0 to R.Len - 1 do
    PutChar(T, R.Ch[I]);
end;

procedure TextToStr(var R: RealText; var S: String);
var
  I, N: Integer;
begin
  N := R.Len;
  if N > 255 then
    N := 255;
  for I := 1 to N do
    S[I] := R.Ch[I - 1];
  S[0] := Chr(N);
end;

{ V in scientific notation for a field of Width characters; NoRealWidth
  becomes the default field width. }
procedure SciField(V: Double; var Width: Integer; var R: RealText);
begin
  CheckFpu;
  SciText(V, SciDecimals(Width), R);
  if Width = NoRealWidth then
    Width := RealDigits + 7;
end;

procedure WriteReal(var F: TextRec; V: Double; Width: Integer); 'writereal';
var
  R: RealText;
begin
  SciField(V, Width, R);
  PutText(F, R, Width);
end;

procedure WriteRealFix(var F: TextRec; V: Double; Prec: Integer; Width: Integer); 'writerealfix';
var
  R: RealText;
begin
  CheckFpu;
  FixedText(V, Prec, Width, R);
  PutText(F, R, Width);
end;

procedure WriteLine(var F: TextRec); 'writeline';
begin
  if not OutputOk(F) then
    exit;
  PutChar(F, #10);
  { the standard error output is written line by line }
  if F.Handle = 2 then
    FlushText(F);
end;

{ Called after every Write to Output: a terminal sees each write at once;
  a file or pipe gets the output in large blocks. }
procedure FlushOutput; 'flushoutput';
begin
  if OutputIsTerminal then
    FlushText(PTextRec(@Output)^);
end;

{ ---- text input ---- }

{ True when T can be read; else the error is recorded. }
function InputOk(var T: TextRec): Boolean;
begin
  InputOk := False;
  if IOBlocked then
    exit;
  if T.Mode <> 1 then
  begin
    if T.Mode = 0 then
      IOError(103)
    else
      IOError(104);
    exit;
  end;
  InputOk := True;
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
  begin
    TakeStdout(PTextRec(@Output)^);
    FlushText(PTextRec(@Output)^);
  end;
  N := SysCall(3, T.Handle, Integer(T.BufPtr), T.BufSize);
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
    PeekChar := T.BufPtr^[T.BufPos]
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
    C := T.BufPtr^[T.BufPos];
    if (C <> ' ') and (C <> #9) and (C <> #10) and (C <> #13) then
      exit;
    T.BufPos := T.BufPos + 1;
  end;
end;

{ The next word of the input (up to a blank, a line end or the end of the
  input) after any blanks and line ends. }
function ReadWord(var T: TextRec; var S: String): Boolean;
var
  C: Char;
  Ok: Boolean;
begin
  S := '';
  Ok := InputOk(T);
  ReadWord := Ok;
  if not Ok then
    exit;
  SkipBlanks(T);
  C := PeekChar(T);
  while (C <> ' ') and (C <> #9) and (C <> #10) and (C <> #13) and (C <> #26) and (Length(S) < 255) do
  begin
    AddChar(S, C);
    SkipChar(T);
    C := PeekChar(T);
  end;
end;

procedure ReadInt(var F: TextRec; var V: Integer); 'readint';
var
  S: String;
  Code: Integer;
begin
  if not ReadWord(F, S) then
    exit;
  V := 0;
  if Length(S) = 0 then
    exit;
  Val(S, V, Code);
  if Code <> 0 then
    IOError(106);
end;

procedure ReadUInt(var F: TextRec; var V: LongWord); 'readuint';
var
  S: String;
  Code: Integer;
begin
  if not ReadWord(F, S) then
    exit;
  V := 0;
  if Length(S) = 0 then
    exit;
  Val(S, V, Code);
  if Code <> 0 then
    IOError(106);
end;

procedure ReadReal(var F: TextRec; var V: Double); 'readreal';
var
  S: String;
  Code: Integer;
begin
  if not ReadWord(F, S) then
    exit;
  V := 0;
  Val(S, V, Code);
  if Code <> 0 then
    IOError(106);
end;

procedure ReadChar(var F: TextRec; var C: Char); 'readchar';
begin
  if not InputOk(F) then
    exit;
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
  if not InputOk(F) then
    exit;
  N := 0;
  C := PeekChar(F);
  { the rest of a line longer than the string stays for the next read }
  while (C <> #10) and (C <> #26) and (N < MaxLen) do
  begin
    if C <> #13 then
    begin
      N := N + 1;
      S[N] := C;
    end;
    SkipChar(F);
    C := PeekChar(F);
  end;
  S[0] := Chr(N);
end;

{ At most MaxLen characters of the line, then a #0. }
procedure ReadPChar(var F: TextRec; var P: TextBuf; MaxLen: Integer); 'readpchar';
var
  C: Char;
  N: Integer;
begin
  if not InputOk(F) then
    exit;
  N := 0;
  C := PeekChar(F);
  while (C <> #10) and (C <> #26) and (N < MaxLen) do
  begin
    if C <> #13 then
    begin
      P[N] := C;
      N := N + 1;
    end;
    SkipChar(F);
    C := PeekChar(F);
  end;
  P[N] := #0;
end;

procedure ReadLine(var F: TextRec); 'readline';
var
  C: Char;
begin
  if not InputOk(F) then
    exit;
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
  Eof := Eof(Input);
end;

function Eof(var F: Text): Boolean;
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  Eof := True;
  if T^.Mode = 2 then
    exit;
  if InputOk(T^) then
    Eof := not FillBuffer(T^);
end;

function Eoln: Boolean;
begin
  Eoln := Eoln(Input);
end;

function Eoln(var F: Text): Boolean;
var
  C: Char;
begin
  Eoln := True;
  if not InputOk(PTextRec(@F)^) then
    exit;
  C := PeekChar(PTextRec(@F)^);
  Eoln := (C = #10) or (C = #13) or (C = #26);
end;

{ Eof and Eoln after skipping blanks (SeekEof also skips line ends). }
function SeekEof(var F: Text): Boolean;
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  SeekEof := True;
  if not InputOk(T^) then
    exit;
  SkipBlanks(T^);
  SeekEof := not FillBuffer(T^);
end;

function SeekEof: Boolean;
begin
  SeekEof := SeekEof(Input);
end;

function SeekEoln(var F: Text): Boolean;
var
  T: PTextRec;
  C: Char;
begin
  T := PTextRec(@F);
  SeekEoln := True;
  if not InputOk(T^) then
    exit;
  C := PeekChar(T^);
  while (C = ' ') or (C = #9) do
  begin
    SkipChar(T^);
    C := PeekChar(T^);
  end;
  SeekEoln := (C = #10) or (C = #13) or (C = #26);
end;

function SeekEoln: Boolean;
begin
  SeekEoln := SeekEoln(Input);
end;

{ ---- text files ---- }

procedure ResetBuffer(var T: TextRec; Handle, Mode: Integer);
begin
  T.Handle := Handle;
  T.Mode := Mode;
  T.BufPos := 0;
  T.BufEnd := 0;
  T.AtEof := 0;
  if (T.BufPtr = nil) or (T.BufSize <= 0) then
  begin
    T.BufPtr := PTextBuf(@T.Buf);
    T.BufSize := SizeOf(T.Buf);
  end;
end;

procedure Assign(var F: Text; const Name: String);
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  T^.BufPtr := nil;
  ResetBuffer(T^, -1, 0);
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
  OpenFile := SysCall(5, Integer(@Z), Flags, 438);
end;

{ Records the error of an open call that failed with result H. }
procedure OpenError(H: Integer);
begin
  case -H of
    20, 36: IOError(3);      { a directory of the path is missing, name too long }
    23, 24: IOError(4);      { too many open files }
    1, 13, 21, 26, 30: IOError(5);
  else
    IOError(2);
  end;
end;

{ Opens the file named by F for Mode (1 reading, 2 writing); an empty name
  stands for the standard input or output. }
procedure OpenText(var F: Text; Flags, Mode: Integer);
var
  T: PTextRec;
  H: Integer;
begin
  T := PTextRec(@F);
  if IOBlocked then
    exit;
  FlushFileBlocks;
  if T^.Mode <> 0 then
    Close(F);
  if Length(T^.Name) = 0 then
  begin
    if Mode = 1 then
      H := 0
    else
      H := 1;
  end
  else
    H := OpenFile(T^, Flags);
  if H < 0 then
  begin
    OpenError(H);
    exit;
  end;
  ResetBuffer(T^, H, Mode);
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
  OpenText(F, 1025, 2);
end;

procedure Close(var F: Text);
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  if IOBlocked then
    exit;
  if T^.Mode = 0 then
  begin
    IOError(103);
    exit;
  end;
  FlushText(T^);
  if StdoutWriter = T then
    StdoutWriter := nil;
  if T^.Handle > 2 then
    SysCall(6, T^.Handle, 0, 0);
  T^.Mode := 0;
  T^.Handle := -1;
end;

{ A new page: a form feed. }
procedure Page(var F: Text);
begin
  WriteChar(PTextRec(@F)^, 12, 0);
end;

procedure Page;
begin
  Page(Output);
end;

{ Text files keep the buffer they have: the one given is not needed. }
procedure SetTextBuf(var F: Text; var Buf);
begin
end;

procedure SetTextBuf(var F: Text; var Buf; Size: Integer);
begin
end;

procedure Flush(var F: Text);
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  if IOBlocked then
    exit;
  if T^.Mode = 0 then
    IOError(103)
  else
    FlushText(T^);
end;

{ Copies a file name into Z with a closing zero byte. }
procedure ZeroName(const Name: String; var Z: NameBuffer);
var
  I: Integer;
begin
  for I := 1 to Length(Name) do
    Z[I - 1] := Name[I];
  Z[Length(Name)] := #0;
end;

{ Records the error of a failed system call (a negative result); true when
  the call succeeded. }
function FileOk(Result: Integer): Boolean;
begin
  FileOk := Result >= 0;
  if Result < 0 then
    case -Result of
      20, 36: IOError(3);
      1, 13, 16, 17, 18, 21, 26, 30, 39: IOError(5);
    else
      IOError(2);
    end;
end;

procedure EraseName(const Name: String);
var
  Z: NameBuffer;
begin
  if IOBlocked then
    exit;
  FlushFileBlocks;
  ZeroName(Name, Z);
  FileOk(SysCall(10, Integer(@Z), 0, 0));
end;

{ Renames the file named Name; true when it was renamed. }
function RenameName(const Name, NewName: String): Boolean;
var
  Z, N: NameBuffer;
begin
  RenameName := False;
  if IOBlocked then
    exit;
  FlushFileBlocks;
  ZeroName(Name, Z);
  ZeroName(NewName, N);
  RenameName := FileOk(SysCall(38, Integer(@Z), Integer(@N), 0));
end;

procedure Erase(var F: Text);
begin
  EraseName(PTextRec(@F)^.Name);
end;

{ ---- directories ---- }

{ mkdir, rmdir or chdir on the directory S. }
procedure DirCall(Nr: Integer; const S: String);
var
  Z: NameBuffer;
  R: Integer;
begin
  if IOBlocked then
    exit;
  ZeroName(S, Z);
  R := SysCall(Nr, Integer(@Z), 511, 0);
  if (Nr = 12) and (R = -2) then
    IOError(3)  { no such directory to change to: path not found }
  else
    FileOk(R);
end;

procedure MkDir(const S: String);
begin
  DirCall(39, S);
end;

procedure RmDir(const S: String);
begin
  DirCall(40, S);
end;

procedure ChDir(const S: String);
begin
  DirCall(12, S);
end;

{ The current directory (of every drive D: there is one). }
procedure GetDir(D: Byte; var S: String);
var
  Z: NameBuffer;
  I: Integer;
begin
  S := '';
  if SysCall(183, Integer(@Z), SizeOf(Z), 0) > 0 then
  begin
    I := 0;
    while (Z[I] <> #0) and (I < 255) do
    begin
      AddChar(S, Z[I]);
      I := I + 1;
    end;
  end;
  if S = '' then
    S := '/';
end;

procedure Rename(var F: Text; const NewName: String);
begin
  if RenameName(PTextRec(@F)^.Name, NewName) then
    PTextRec(@F)^.Name := NewName;
end;

{ The recorded I/O error, which is cleared. }
function IOResult: Integer;
begin
  IOResult := InOutRes;
  InOutRes := 0;
end;

{ ---- typed and untyped files ----

  Records read in a row come from a buffer read ahead, records written in
  a row go to it and reach the file when it is full, when the file is
  read, positioned, truncated or closed, and when the program ends. The
  buffer is memory of its own, not the heap's. }

procedure AssignFile(var F: FileRec; const Name: String);
begin
  F.Handle := -1;
  F.Mode := 0;
  F.RecSize := 128;
  F.Name := Name;
  F.Block := nil;
  F.BufPos := 0;
  F.BufEnd := 0;
end;

procedure Assign(var F: TypedFile; const Name: String);
begin
  AssignFile(PFileRec(@F)^, Name);
end;

procedure Assign(var F: File; const Name: String);
begin
  AssignFile(PFileRec(@F)^, Name);
end;

{ True when F is open; else error 103 is recorded. }
function FileOpen(var F: FileRec): Boolean;
begin
  FileOpen := False;
  if IOBlocked then
    exit;
  if F.Mode <> 3 then
  begin
    IOError(103);
    exit;
  end;
  FileOpen := True;
end;

{ The buffer of F, made at its first read or write; nil when none can be
  had (the file is then read and written directly). }
function FileBuffer(var F: FileRec): PFileBlock;
var
  Args: array[0..5] of Integer;
  R, I, Slot: Integer;
  B: PFileBlock;
begin
  if F.Block = nil then
  begin
    F.BufPos := 0;
    F.BufEnd := 0;
    Slot := -1;
    for I := 63 downto 0 do
      if FileBlocks[I] = nil then
        Slot := I;
    if Slot >= 0 then
    begin
      { mmap: anywhere, readable and writable, private and anonymous }
      Args[0] := 0;
      Args[1] := SizeOf(FileBlock);
      Args[2] := 3;
      Args[3] := 34;
      Args[4] := -1;
      Args[5] := 0;
      R := SysCall(90, Integer(@Args), 0, 0);
      if (R < 0) and (R >= -4095) then
        R := 0;
      if R <> 0 then
      begin
        B := PFileBlock(R);
        B^.Handle := F.Handle;
        B^.Pending := 0;
        FileBlocks[Slot] := B;
        F.Block := B;
      end;
    end;
  end;
  FileBuffer := PFileBlock(F.Block);
end;

{ Writes N bytes at P to the file; false after recording error 101. }
function WriteOut(Handle, P, N: Integer): Boolean;
var
  Done, K: Integer;
begin
  WriteOut := False;
  Done := 0;
  while Done < N do
  begin
    K := SysCall(4, Handle, P + Done, N - Done);
    if K <= 0 then
    begin
      IOError(101);
      exit;
    end;
    Done := Done + K;
  end;
  WriteOut := True;
end;

{ Makes the file's position the program's: what was read ahead is given
  back, what was written behind is written. }
procedure SyncFile(var F: FileRec);
var
  B: PFileBlock;
  N: Integer;
begin
  B := PFileBlock(F.Block);
  if B = nil then
    exit;
  if F.BufEnd > F.BufPos then
    SysCall(19, F.Handle, F.BufPos - F.BufEnd, 1);
  F.BufPos := 0;
  F.BufEnd := 0;
  N := B^.Pending;
  B^.Pending := 0;
  if N > 0 then
    WriteOut(F.Handle, Integer(@B^.Data), N);
end;

procedure CloseFile(var F: FileRec);
var
  I: Integer;
begin
  if not FileOpen(F) then
    exit;
  SyncFile(F);
  if F.Block <> nil then
  begin
    for I := 0 to 63 do
      if FileBlocks[I] = PFileBlock(F.Block) then
        FileBlocks[I] := nil;
    SysCall(91, Integer(F.Block), SizeOf(FileBlock), 0);
    F.Block := nil;
  end;
  if F.Handle > 2 then
    SysCall(6, F.Handle, 0, 0);
  F.Mode := 0;
  F.Handle := -1;
end;

{ Opens F with the flags of the open call; Rewrite creates the file, Reset
  opens it as FileMode says. An open file is closed first. The empty name
  stands for the standard input (Reset) or output (Rewrite). }
procedure OpenFileRec(var F: FileRec; Flags, RecSize: Integer; Creating: Boolean);
var
  Z: NameBuffer;
  H: Integer;
begin
  if IOBlocked then
    exit;
  FlushFileBlocks;
  if F.Mode = 3 then
    CloseFile(F);
  if RecSize <= 0 then
  begin
    IOError(2);
    exit;
  end;
  if Length(F.Name) = 0 then
  begin
    if Creating then
      H := 1
    else
      H := 0;
  end
  else
  begin
    ZeroName(F.Name, Z);
    H := SysCall(5, Integer(@Z), Flags, 438);
  end;
  if H < 0 then
  begin
    OpenError(H);
    exit;
  end;
  F.Handle := H;
  F.Mode := 3;
  F.RecSize := RecSize;
  F.Access := Flags and 3;
  F.Block := nil;
  F.BufPos := 0;
  F.BufEnd := 0;
end;

{ The open flags of Reset: FileMode's access (0 reading, 1 writing, 2 both). }
function ResetFlags: Integer;
begin
  if FileMode <= 2 then
    ResetFlags := FileMode
  else
    ResetFlags := 2;
end;

procedure Reset(var F: TypedFile; RecSize: Integer);
begin
  OpenFileRec(PFileRec(@F)^, ResetFlags, RecSize, False);
end;

procedure Reset(var F: File);
begin
  OpenFileRec(PFileRec(@F)^, ResetFlags, 128, False);
end;

procedure Reset(var F: File; RecSize: Integer);
begin
  OpenFileRec(PFileRec(@F)^, ResetFlags, RecSize, False);
end;

{ read and write, created (64) and emptied (512) }
procedure Rewrite(var F: TypedFile; RecSize: Integer);
begin
  OpenFileRec(PFileRec(@F)^, 578, RecSize, True);
end;

procedure Rewrite(var F: File);
begin
  OpenFileRec(PFileRec(@F)^, 578, 128, True);
end;

procedure Rewrite(var F: File; RecSize: Integer);
begin
  OpenFileRec(PFileRec(@F)^, 578, RecSize, True);
end;

procedure Close(var F: TypedFile);
begin
  CloseFile(PFileRec(@F)^);
end;

procedure Close(var F: File);
begin
  CloseFile(PFileRec(@F)^);
end;

procedure Erase(var F: TypedFile);
begin
  EraseName(PFileRec(@F)^.Name);
end;

procedure Erase(var F: File);
begin
  EraseName(PFileRec(@F)^.Name);
end;

procedure Rename(var F: TypedFile; const NewName: String);
begin
  if RenameName(PFileRec(@F)^.Name, NewName) then
    PFileRec(@F)^.Name := NewName;
end;

procedure Rename(var F: File; const NewName: String);
begin
  if RenameName(PFileRec(@F)^.Name, NewName) then
    PFileRec(@F)^.Name := NewName;
end;

{ The byte position of F (lseek by Whence: 0 from the start, 1 from the
  current position, 2 from the end), or -1 after recording the error. }
function FileSeek(var F: FileRec; Offset, Whence: Integer): Integer;
var
  P: Integer;
begin
  P := SysCall(19, F.Handle, Offset, Whence);
  if P < 0 then
  begin
    IOError(100);
    P := -1;
  end;
  FileSeek := P;
end;

procedure SeekFile(var F: FileRec; N: Integer);
begin
  if not FileOpen(F) then
    exit;
  if N < 0 then
  begin
    IOError(131);
    exit;
  end;
  SyncFile(F);
  FileSeek(F, N * F.RecSize, 0);
end;

procedure Seek(var F: TypedFile; N: Integer);
begin
  SeekFile(PFileRec(@F)^, N);
end;

procedure Seek(var F: File; N: Integer);
begin
  SeekFile(PFileRec(@F)^, N);
end;

{ The program's byte position in F (the file's, less what was read ahead,
  plus what was written behind), or -1. }
function BytePos(var F: FileRec): Integer;
var
  P: Integer;
begin
  P := FileSeek(F, 0, 1);
  if (P >= 0) and (F.Block <> nil) then
    P := P - (F.BufEnd - F.BufPos) + PFileBlock(F.Block)^.Pending;
  BytePos := P;
end;

function FilePosOf(var F: FileRec): Integer;
var
  P: Integer;
begin
  FilePosOf := 0;
  if not FileOpen(F) then
    exit;
  P := BytePos(F);
  if P > 0 then
    FilePosOf := P div F.RecSize;
end;

function FilePos(var F: TypedFile): Integer;
begin
  FilePos := FilePosOf(PFileRec(@F)^);
end;

function FilePos(var F: File): Integer;
begin
  FilePos := FilePosOf(PFileRec(@F)^);
end;

{ The size of F in bytes with what was written behind (the position is
  kept), or -1. }
function ByteSize(var F: FileRec): Integer;
var
  P, E: Integer;
begin
  ByteSize := -1;
  if not FileOpen(F) then
    exit;
  P := FileSeek(F, 0, 1);
  if P < 0 then
    exit;
  E := FileSeek(F, 0, 2);
  FileSeek(F, P, 0);
  if (F.Block <> nil) and (P + PFileBlock(F.Block)^.Pending > E) then
    E := P + PFileBlock(F.Block)^.Pending;
  ByteSize := E;
end;

function FileSizeOf(var F: FileRec): Integer;
var
  E: Integer;
begin
  E := ByteSize(F);
  if E > 0 then
    FileSizeOf := E div F.RecSize
  else
    FileSizeOf := 0;
end;

function FileSize(var F: TypedFile): Integer;
begin
  FileSize := FileSizeOf(PFileRec(@F)^);
end;

function FileSize(var F: File): Integer;
begin
  FileSize := FileSizeOf(PFileRec(@F)^);
end;

{ True when no whole record is left to read. }
function EofOf(var F: FileRec): Boolean;
var
  P, E: Integer;
begin
  EofOf := True;
  if not FileOpen(F) then
    exit;
  if F.BufEnd - F.BufPos >= F.RecSize then
  begin
    EofOf := False;
    exit;
  end;
  E := ByteSize(F);
  if E < 0 then
    exit;
  P := BytePos(F);
  EofOf := P + F.RecSize > E;
end;

function Eof(var F: TypedFile): Boolean;
begin
  Eof := EofOf(PFileRec(@F)^);
end;

function Eof(var F: File): Boolean;
begin
  Eof := EofOf(PFileRec(@F)^);
end;

procedure TruncateFile(var F: FileRec);
var
  P: Integer;
begin
  if not FileOpen(F) then
    exit;
  SyncFile(F);
  P := FileSeek(F, 0, 1);
  if P < 0 then
    exit;
  if SysCall(93, F.Handle, P, 0) < 0 then
    IOError(101);
end;

procedure Truncate(var F: TypedFile);
begin
  TruncateFile(PFileRec(@F)^);
end;

procedure Truncate(var F: File);
begin
  TruncateFile(PFileRec(@F)^);
end;

{ Reads up to Count bytes into Buf; the bytes read, or -1 after recording
  the error: 104 when the file is not open for reading, else 100. A read
  of a buffer or more goes to Buf directly. }
function ReadBuffered(var F: FileRec; var Buf; Count: Integer): Integer;
var
  P, N, Done: Integer;
  B: PFileBlock;
begin
  ReadBuffered := -1;
  B := FileBuffer(F);
  if (B <> nil) and (B^.Pending > 0) then
    SyncFile(F);
  P := Integer(@Buf);
  Done := 0;
  while Done < Count do
  begin
    N := F.BufEnd - F.BufPos;
    if N > 0 then
    begin
      if N > Count - Done then
        N := Count - Done;
      Move(B^.Data[F.BufPos], PByte(P + Done)^, N);
      F.BufPos := F.BufPos + N;
    end
    else
    begin
      if (B = nil) or (Count - Done >= SizeOf(B^.Data)) then
        N := SysCall(3, F.Handle, P + Done, Count - Done)
      else
        N := SysCall(3, F.Handle, Integer(@B^.Data), SizeOf(B^.Data));
      if N = -9 then
      begin
        IOError(104);
        exit;
      end;
      if N < 0 then
      begin
        IOError(100);
        exit;
      end;
      if N = 0 then
        break;
      if (B <> nil) and (Count - Done < SizeOf(B^.Data)) then
      begin
        { the buffer was filled: its bytes are taken in the next round }
        F.BufPos := 0;
        F.BufEnd := N;
        N := 0;
      end;
    end;
    Done := Done + N;
  end;
  ReadBuffered := Done;
end;

{ Writes Count bytes from Buf; Count, or -1 after recording the error:
  105 when the file is not open for writing, else 101. Bytes that fit go to
  the buffer. }
function WriteBuffered(var F: FileRec; var Buf; Count: Integer): Integer;
var
  B: PFileBlock;
begin
  WriteBuffered := -1;
  if F.Access = 0 then
  begin
    IOError(105);
    exit;
  end;
  B := FileBuffer(F);
  if F.BufEnd > F.BufPos then
    SyncFile(F);
  if (B <> nil) and (B^.Pending + Count > SizeOf(B^.Data)) then
    SyncFile(F);
  if (B = nil) or (Count > SizeOf(B^.Data)) then
  begin
    if not WriteOut(F.Handle, Integer(@Buf), Count) then
      exit;
  end
  else
  begin
    Move(Buf, B^.Data[B^.Pending], Count);
    B^.Pending := B^.Pending + Count;
  end;
  WriteBuffered := Count;
end;

{ Reads (Writing false) up to Count bytes or writes Count bytes. }
function Transfer(var F: FileRec; var Buf; Count: Integer; Writing: Boolean): Integer;
begin
  Transfer := -1;
  if not FileOpen(F) then
    exit;
  if Writing then
    Transfer := WriteBuffered(F, Buf, Count)
  else
    Transfer := ReadBuffered(F, Buf, Count);
end;

procedure ReadRecord(var F: FileRec; var V); 'readrecord';
var
  N: Integer;
begin
  N := Transfer(F, V, F.RecSize, False);
  if (N >= 0) and (N < F.RecSize) then
    IOError(100);
end;

procedure WriteRecord(var F: FileRec; var V); 'writerecord';
begin
  Transfer(F, V, F.RecSize, True);
end;

{ BlockRead and BlockWrite: the whole records moved, or -1 after an error.
  Without a count of the caller's, fewer records than asked for is an
  error (100 reading, 101 writing). }
function MoveBlock(var F: File; var Buf; Count: Integer; Writing: Boolean): Integer;
var
  T: PFileRec;
  N: Integer;
begin
  T := PFileRec(@F);
  N := Transfer(T^, Buf, Count * T^.RecSize, Writing);
  if N > 0 then
    N := N div T^.RecSize;
  MoveBlock := N;
end;

{ The records moved, for a count of the caller's: 0 after an error. }
function Moved(N: Integer): Integer;
begin
  if N < 0 then
    N := 0;
  Moved := N;
end;

procedure BlockRead(var F: File; var Buf; Count: Integer);
var
  N: Integer;
begin
  N := MoveBlock(F, Buf, Count, False);
  if (N >= 0) and (N < Count) then
    IOError(100);
end;

procedure BlockRead(var F: File; var Buf; Count: Integer; var Result: Integer);
begin
  Result := Moved(MoveBlock(F, Buf, Count, False));
end;

procedure BlockWrite(var F: File; var Buf; Count: Integer);
var
  N: Integer;
begin
  N := MoveBlock(F, Buf, Count, True);
  if (N >= 0) and (N < Count) then
    IOError(101);
end;

procedure BlockWrite(var F: File; var Buf; Count: Integer; var Result: Integer);
begin
  Result := Moved(MoveBlock(F, Buf, Count, True));
end;

{ ---- program control ---- }

procedure Halt;
begin
  RunExitProcs(ExitCode);
  FlushStandard;
  SysExit(ExitCode);
end;

procedure Halt(Code: Integer);
begin
  RunExitProcs(Code);
  FlushStandard;
  SysExit(ExitCode);
end;

procedure RangeError; 'rangeerror';
begin
  RunError(201);
end;

procedure OverflowError; 'overflowerror';
begin
  RunError(215);
end;

procedure ProgramExit; 'programexit';
begin
  CheckFpu;
  RunExitProcs(ExitCode);
  FlushStandard;
  SysExit(ExitCode);
end;

{ Command-line arguments, read once from /proc/self/cmdline. }
procedure ReadArgs;
var
  Path: NameBuffer;
  P: String;
  H, N, I, Got: Integer;
begin
  ArgsRead := True;
  ArgLen := 0;
  ArgCount := 0;
  ArgText := PArgBuffer(@ArgSpace);
  P := '/proc/self/cmdline';
  for I := 1 to Length(P) do
    Path[I - 1] := P[I];
  Path[Length(P)] := #0;
  H := SysCall(5, Integer(@Path), 0, 0);
  if H < 0 then
    exit;
  N := 0;
  repeat
    Got := SysCall(3, H, Integer(ArgText) + N, SizeOf(ArgSpace) - 1 - N);
    if Got > 0 then
      N := N + Got;
  until (Got <= 0) or (N >= SizeOf(ArgSpace) - 1);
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

function CheckedAbs(X: Integer): Integer;
begin
  if X = -2147483647 - 1 then RunError(215);
  CheckedAbs := Abs(X);
end;

function CheckedSqr(X: Integer): Integer;
begin
  if (X > 46340) or (X < -46340) then RunError(215);
  CheckedSqr := X * X;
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

{ Hi and Lo work on the low word: the bytes 1 and 0 of the value. }
function Hi(X: Integer): Byte;
begin
  Hi := (X shr 8) and 255;
end;

function Lo(X: Integer): Byte;
begin
  Lo := X and 255;
end;

{ Exchanges bytes 0 and 1 and keeps the high word, so that a sign-extended
  16-bit value gives the sign-extended 16-bit result. }
function Swap(X: Integer): Integer;
begin
  Swap := (X and -65536) or ((X and 255) shl 8) or ((X shr 8) and 255);
end;

function Addr(var X): Pointer;
begin
  Addr := @X;
end;

{ Memory is flat: the segment part is ignored, the offset is the address. }
function Ptr(Seg, Ofs: Integer): Pointer;
begin
  Ptr := Pointer(Ofs);
end;

function Seg(var X): Integer;
begin
  Seg := 0;
end;

function Ofs(var X): Integer;
begin
  Ofs := Integer(@X);
end;

function CSeg: Integer;
begin
  CSeg := 0;
end;

function DSeg: Integer;
begin
  DSeg := 0;
end;

function SSeg: Integer;
begin
  SSeg := 0;
end;

{ About the caller's stack pointer: the address of a local of this frame. }
function SPtr: Integer;
var
  L: Integer;
begin
  L := 0;
  SPtr := Integer(@L) + L;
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

{ Halves round away from zero (Round(2.5) = 3, Round(-2.5) = -3); the
  fraction X - Trunc(X) is exact for every value in the Integer range. }
function Round(X: Double): Integer;
var
  R: Integer;
  F: Double;
begin
  R := Trunc(X);
  F := X - R;
  if F >= 0.5 then
    Inc(R)
  else if F <= -0.5 then
    Dec(R);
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

{ Computed with the FPU's full precision, as the program runs with double
  precision. }
function Exp(X: Double): Double; assembler;
asm
  sub esp, 8
  fnstcw word [esp]
  mov eax, [esp]
  or eax, 768
  mov [esp + 4], eax
  fldcw word [esp + 4]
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
  fldcw word [esp]
  add esp, 8
end;

function Pi: Double; assembler;
asm
  fldpi
end;

{ Random numbers: the Mersenne twister (MT19937), seeded again whenever
  the program has changed RandSeed. }
procedure SeedRandom(Seed: Integer);
var
  I, X: Integer;
begin
  MTState[0] := Seed;
  for I := 1 to 623 do
  begin
    X := MTState[I - 1];
    MTState[I] := 1812433253 * (X xor (X shr 30)) + I;
  end;
  MTIndex := 624;
  MTSeed := Seed;
  MTReady := True;
end;

procedure TwistRandom;
var
  K, Y, Z: Integer;
begin
  for K := 0 to 623 do
  begin
    Y := (MTState[K] and (-MaxInt - 1)) or (MTState[(K + 1) mod 624] and MaxInt);
    Z := MTState[(K + 397) mod 624] xor (Y shr 1);
    if (Y and 1) <> 0 then
      Z := Z xor -1727483681;
    MTState[K] := Z;
  end;
  MTIndex := 0;
end;

{ 32 random bits. }
function NextRandom: Integer;
var
  Y: Integer;
begin
  if (not MTReady) or (RandSeed <> MTSeed) then
    SeedRandom(RandSeed);
  if MTIndex >= 624 then
    TwistRandom;
  Y := MTState[MTIndex];
  MTIndex := MTIndex + 1;
  Y := Y xor (Y shr 11);
  Y := Y xor ((Y shl 7) and -1658038656);
  Y := Y xor ((Y shl 15) and -272236544);
  Y := Y xor (Y shr 18);
  NextRandom := Y;
end;

{ The high half of the unsigned product of U and N. }
function MulHigh(U, N: Integer): Integer; assembler;
asm
  mov eax, [U]
  mul dword [N]
  mov eax, edx
end;

function Random(N: Integer): Integer;
begin
  if N < 0 then
    Random := -MulHigh(NextRandom, -N)
  else
    Random := MulHigh(NextRandom, N);
end;

function Random: Double;
var
  R: Integer;
  X: Double;
begin
  R := NextRandom;
  X := R;
  if R < 0 then
    X := X + 4294967296.0;
  Random := X / 4294967296.0;
end;

procedure Randomize;
begin
  RandSeed := SysCall(13, 0, 0, 0);
end;

procedure Str(V: Double; var S: String);
var
  R: RealText;
begin
  CheckFpu;
  SciText(V, RealDigits - 1, R);
  TextToStr(R, S);
end;

{ Str(V:Width, S) and Str(V:Width:Decs, S): the text Write gives for the
  same field. }
procedure PadLeft(var S: String; Width: Integer);
var
  I, N, L: Integer;
begin
  L := Length(S);
  if Width > 255 then
    Width := 255;
  N := Width - L;
  if N <= 0 then
    exit;
  for I := L downto 1 do
    S[I + N] := S[I];
  for I := 1 to N do
    S[I] := ' ';
  S[0] := Chr(Width);
end;

procedure Str(V: Integer; Width: Integer; var S: String);
begin
  Str(V, S);
  PadLeft(S, Width);
end;

procedure Str(V: LongWord; Width: Integer; var S: String);
begin
  Str(V, S);
  PadLeft(S, Width);
end;

procedure Str(V: Double; Width: Integer; var S: String);
var
  R: RealText;
begin
  SciField(V, Width, R);
  TextToStr(R, S);
  PadLeft(S, Width);
end;

procedure Str(V: Double; Width, Decs: Integer; var S: String);
var
  R: RealText;
begin
  CheckFpu;
  FixedText(V, Decs, Width, R);
  TextToStr(R, S);
  PadLeft(S, Width);
end;

function DigitValue(C: Char): Integer;
begin
  if (C >= '0') and (C <= '9') then
    DigitValue := Ord(C) - 48
  else if (C >= 'A') and (C <= 'Z') then
    DigitValue := Ord(C) - 55
  else if (C >= 'a') and (C <= 'z') then
    DigitValue := Ord(C) - 87
  else
    DigitValue := 99;
end;

{ A decimal number, or a hexadecimal one after "$" or "0x"; Code is the
  position of the first character that does not fit, or 0. }
procedure Val(const S: String; var V: Integer; var Code: Integer);
var
  I, L, Base, D, Limit: Integer;
  R: Integer;
  Neg, Over: Boolean;
begin
  V := 0;
  L := Length(S);
  I := 1;
  while (I <= L) and ((S[I] = ' ') or (S[I] = #9)) do
    I := I + 1;
  Neg := False;
  if (I <= L) and ((S[I] = '-') or (S[I] = '+')) then
  begin
    Neg := S[I] = '-';
    I := I + 1;
  end;
  Base := 10;
  if (I <= L) and (S[I] = '$') then
  begin
    Base := 16;
    I := I + 1;
  end
  else if (I < L) and (S[I] = '0') and ((S[I + 1] = 'x') or (S[I + 1] = 'X')) then
  begin
    Base := 16;
    I := I + 2;
  end;
  if I > L then
  begin
    Code := I;
    exit;
  end;
  { magnitudes up to 2^31 in decimal, any 32 bits in hexadecimal }
  R := 0;
  Over := False;
  if Base = 10 then
    Limit := 214748364
  else
    Limit := 268435455;
  while I <= L do
  begin
    D := DigitValue(S[I]);
    if D >= Base then
    begin
      Code := I;
      exit;
    end;
    if Base = 16 then
    begin
      if (R shr 28) <> 0 then
        Over := True;
      R := (R shl 4) or D;
    end
    else
    begin
      if (R > Limit) or ((R = Limit) and (D > 7)) then
      begin
        if Neg and (R = Limit) and (D = 8) and (I = L) then
        begin
          V := -MaxInt - 1;
          Code := 0;
          exit;
        end;
        Over := True;
      end;
      R := R * 10 + D;
    end;
    if Over then
    begin
      Code := I;
      exit;
    end;
    I := I + 1;
  end;
  if Neg then
    R := -R;
  V := R;
  Code := 0;
end;

{ R * P or R / P with a single rounding to double precision; overflow
  gives infinity. }
function ScaleOnce(R, P: Double; Divide: Boolean): Double;
var
  Cw, Dbl: Integer;
  Res: Double;
begin
  if Divide then
    asm
      fnstcw word [Cw]
      mov eax, [Cw]
      and eax, -769
      or eax, 575
      mov [Dbl], eax
      fldcw word [Dbl]
      fld qword [R]
      fdiv qword [P]
      fstp qword [Res]
      fnclex
      fldcw word [Cw]
    end
  else
    asm
      fnstcw word [Cw]
      mov eax, [Cw]
      and eax, -769
      or eax, 575
      mov [Dbl], eax
      fldcw word [Dbl]
      fld qword [R]
      fmul qword [P]
      fstp qword [Res]
      fnclex
      fldcw word [Cw]
    end;
  ScaleOnce := Res;
end;

{ The value of the decimal digits Digs[0..Count-1] times 10^Exp. With at
  most 15 digits and a power of ten below 10^23 the result is correctly
  rounded; longer inputs may be off in the last place. }
function DecimalValue(var Digs: ValDigits; Count, Exp: Integer): Double;
var
  R, P: Double;
  I, N: Integer;
begin
  R := 0;
  for I := 0 to Count - 1 do
    R := R * 10 + Digs[I];
  if R = 0 then
  begin
    DecimalValue := 0;
    exit;
  end;
  while Exp > 0 do
  begin
    N := Exp;
    if N > 22 then
      N := 22;
    P := 1;
    for I := 1 to N do
      P := P * 10;
    R := ScaleOnce(R, P, False);
    Exp := Exp - N;
  end;
  while Exp < 0 do
  begin
    N := -Exp;
    if N > 22 then
      N := 22;
    { keep clear of the subnormal range while dividing }
    if (N = 22) and (Exp < -300) and (R < 1e20) then
    begin
      R := R * 1e20;
      Exp := Exp - 20;
    end;
    P := 1;
    for I := 1 to N do
      P := P * 10;
    R := ScaleOnce(R, P, True);
    Exp := Exp + N;
  end;
  DecimalValue := R;
end;


{ The next larger (Step 1) or smaller (Step -1) double. }
function NextDouble(V: Double; Step: Integer): Double;
var
  Lo, Hi: Integer;
  R: Double;
begin
  Lo := PInteger(@V)^;
  Hi := PInteger(Integer(@V) + 4)^;
  if Step > 0 then
  begin
    Lo := Lo + 1;
    if Lo = 0 then
      Hi := Hi + 1;
  end
  else
  begin
    if Lo = 0 then
      Hi := Hi - 1;
    Lo := Lo - 1;
  end;
  PInteger(@R)^ := Lo;
  PInteger(Integer(@R) + 4)^ := Hi;
  NextDouble := R;
end;

function BigCompare(var A, B: BigNum): Integer;
var
  I: Integer;
begin
  if A.Len <> B.Len then
  begin
    if A.Len > B.Len then
      BigCompare := 1
    else
      BigCompare := -1;
    exit;
  end;
  for I := A.Len - 1 downto 0 do
    if A.Limb[I] <> B.Limb[I] then
    begin
      if A.Limb[I] > B.Limb[I] then
        BigCompare := 1
      else
        BigCompare := -1;
      exit;
    end;
  BigCompare := 0;
end;

{ Compares the decimal Digs[0..Count-1] * 10^Exp with the point halfway
  between V and the next larger double. }
function CompareHalfway(var Digs: ValDigits; Count, Exp: Integer; V: Double): Integer;
var
  L, R: BigNum;
  MHi, Lo, E, I, T: Integer;
begin
  L.Len := 0;
  for I := 0 to Count - 1 do
    BigMulAdd(L, 10, Digs[I]);
  SplitDouble(V, MHi, Lo, E);
  BigFromMantissa(R, MHi, Lo);
  BigMulAdd(R, 2, 1);
  { L * 5^Exp * 2^Exp against R * 2^(E-1) }
  if Exp >= 0 then
    BigPower(L, 5, 7, 78125, Exp)
  else
    BigPower(R, 5, 7, 78125, -Exp);
  T := Exp - (E - 1);
  if T >= 0 then
    BigPower(L, 2, 16, 65536, T)
  else
    BigPower(R, 2, 16, 65536, -T);
  CompareHalfway := BigCompare(L, R);
end;

function IsOddDouble(V: Double): Boolean;
begin
  IsOddDouble := (PInteger(@V)^ and 1) <> 0;
end;

function IsFinite(V: Double): Boolean;
begin
  IsFinite := ((PInteger(Integer(@V) + 4)^ shr 20) and 2047) <> 2047;
end;

{ Corrects the approximation V of Digs * 10^Exp to the nearest double
  (ties to even). }
function NearestDouble(var Digs: ValDigits; Count, Exp: Integer; V: Double): Double;
var
  Round, C: Integer;
  P: Double;
begin
  for Round := 1 to 8 do
  begin
    if not IsFinite(V) then
    begin
      NearestDouble := V;
      exit;
    end;
    C := CompareHalfway(Digs, Count, Exp, V);
    if (C > 0) or ((C = 0) and IsOddDouble(V)) then
      V := NextDouble(V, 1)
    else
    begin
      if V = 0 then
      begin
        NearestDouble := V;
        exit;
      end;
      P := NextDouble(V, -1);
      C := CompareHalfway(Digs, Count, Exp, P);
      if (C < 0) or ((C = 0) and IsOddDouble(V)) then
        V := P
      else
      begin
        NearestDouble := V;
        exit;
      end;
    end;
  end;
  NearestDouble := V;
end;

{ Decimal digits up to 4294967295; a hexadecimal number as for Integer. }
procedure Val(const S: String; var V: LongWord; var Code: Integer);
var
  I, L, D, N: Integer;
  R: LongWord;
begin
  V := 0;
  L := Length(S);
  I := 1;
  while (I <= L) and ((S[I] = ' ') or (S[I] = #9)) do
    I := I + 1;
  if (I <= L) and (S[I] = '+') then
    I := I + 1;
  if (I <= L) and ((S[I] = '$') or ((I < L) and (S[I] = '0') and ((S[I + 1] = 'x') or (S[I + 1] = 'X')))) then
  begin
    Val(S, N, Code);
    if Code = 0 then
      V := LongWord(N);
    exit;
  end;
  if I > L then
  begin
    Code := I;
    exit;
  end;
  R := 0;
  while I <= L do
  begin
    D := DigitValue(S[I]);
    if (D >= 10) or (R > 429496729) or ((R = 429496729) and (D > 5)) then
    begin
      Code := I;
      exit;
    end;
    R := R * 10 + LongWord(D);
    I := I + 1;
  end;
  V := R;
  Code := 0;
end;

procedure Val(const S: String; var V: Double; var Code: Integer);
var
  I, L, E, ESign, Count, Exp: Integer;
  Digs: ValDigits;
  Neg, Any: Boolean;
begin
  V := 0;
  L := Length(S);
  I := 1;
  while (I <= L) and ((S[I] = ' ') or (S[I] = #9)) do
    I := I + 1;
  Neg := False;
  if (I <= L) and ((S[I] = '-') or (S[I] = '+')) then
  begin
    Neg := S[I] = '-';
    I := I + 1;
  end;
  Count := 0;
  Exp := 0;
  Any := False;
  while (I <= L) and (S[I] >= '0') and (S[I] <= '9') do
  begin
    Any := True;
    if (Count > 0) or (S[I] <> '0') then
    begin
      if Count < ValMaxDigits then
      begin
        Digs[Count] := Ord(S[I]) - 48;
        Count := Count + 1;
      end
      else
        Exp := Exp + 1;
    end;
    I := I + 1;
  end;
  if (I <= L) and (S[I] = '.') then
  begin
    I := I + 1;
    while (I <= L) and (S[I] >= '0') and (S[I] <= '9') do
    begin
      Any := True;
      if (Count > 0) or (S[I] <> '0') then
      begin
        if Count < ValMaxDigits then
        begin
          Digs[Count] := Ord(S[I]) - 48;
          Count := Count + 1;
          Exp := Exp - 1;
        end;
      end
      else
        Exp := Exp - 1;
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
    if (I > L) or (S[I] < '0') or (S[I] > '9') then
    begin
      Code := I;
      exit;
    end;
    E := 0;
    while (I <= L) and (S[I] >= '0') and (S[I] <= '9') do
    begin
      if E < 100000 then
        E := E * 10 + (Ord(S[I]) - Ord('0'));
      I := I + 1;
    end;
    Exp := Exp + ESign * E;
  end;
  if I <= L then
  begin
    Code := I;
    exit;
  end;
  { drop trailing zeros of the digits }
  while (Count > 0) and (Digs[Count - 1] = 0) do
  begin
    Count := Count - 1;
    Exp := Exp + 1;
  end;
  if Count = 0 then
    V := 0
  else if Exp + Count > 310 then
  begin
    PInteger(@V)^ := 0;
    PInteger(Integer(@V) + 4)^ := 2146435072;
  end
  else if Exp + Count < -330 then
    V := 0
  else
  begin
    if Count > ApproxDigits then
      V := DecimalValue(Digs, ApproxDigits, Exp + Count - ApproxDigits)
    else
      V := DecimalValue(Digs, Count, Exp);
    V := NearestDouble(Digs, Count, Exp, V);
  end;
  if Neg then
    V := -V;
  Code := 0;
end;

procedure InitText(var F: Text; Handle, Mode: Integer; var Buf: TextBuf; Size: Integer);
var
  T: PTextRec;
begin
  T := PTextRec(@F);
  T^.BufPtr := PTextBuf(@Buf);
  T^.BufSize := Size;
  ResetBuffer(T^, Handle, Mode);
  T^.Name := '';
end;

function IsTerminal(Fd: Integer): Boolean;
var
  Termios: array[0..15] of Integer;
begin
  IsTerminal := SysCall(54, Fd, 21505, Integer(@Termios)) = 0;
end;

procedure InitBits;
var
  I, B: Integer;
begin
  B := 1;
  for I := 0 to 31 do
  begin
    BitOf[I] := B;
    B := B + B;
  end;
end;

begin
  InitBits;
  InitText(Input, 0, 1, PTextBuf(@InBuf)^, SizeOf(InBuf));
  InitText(Output, 1, 2, PTextBuf(@OutBuf)^, SizeOf(OutBuf));
  Assign(ErrOutput, '');
  ResetBuffer(PTextRec(@ErrOutput)^, 2, 2);
  Assign(StdErr, '');
  ResetBuffer(PTextRec(@StdErr)^, 2, 2);
  OutputIsTerminal := IsTerminal(1);
  ExitCode := 0;
  RandSeed := 0;
  FileMode := 2;
  InstallSignals;
end.
