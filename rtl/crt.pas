{ KVR Crt unit for 32-bit x86 Linux: screen and keyboard routines on an
  ANSI terminal. Screen output is written as escape sequences to Output,
  so it interleaves with the program's own Write calls. The cursor
  position reported by WhereX/WhereY is the one set by GotoXY, ClrScr and
  Window; text written in between is not followed. }

unit Crt;

interface

const
  BW40 = 0;
  CO40 = 1;
  BW80 = 2;
  CO80 = 3;
  Mono = 7;

  Black = 0;
  Blue = 1;
  Green = 2;
  Cyan = 3;
  Red = 4;
  Magenta = 5;
  Brown = 6;
  LightGray = 7;
  DarkGray = 8;
  LightBlue = 9;
  LightGreen = 10;
  LightCyan = 11;
  LightRed = 12;
  LightMagenta = 13;
  Yellow = 14;
  White = 15;
  Blink = 128;

var
  TextAttr: Byte;
  LastMode: Word;
  WindMin, WindMax: Word;  { upper left and lower right corner: Y * 256 + X, from 0 }
  CheckBreak, CheckEof, DirectVideo, CheckSnow: Boolean;

procedure ClrScr;
procedure ClrEol;
procedure GotoXY(X, Y: Integer);
function WhereX: Integer;
function WhereY: Integer;
procedure TextColor(Color: Integer);
procedure TextBackground(Color: Integer);
procedure HighVideo;
procedure LowVideo;
procedure NormVideo;
procedure TextMode(Mode: Integer);
procedure Window(X1, Y1, X2, Y2: Integer);
procedure Delay(MS: Integer);
procedure Sound(Hz: Integer);
procedure NoSound;
function KeyPressed: Boolean;
function ReadKey: Char;

implementation

var
  CurX, CurY: Integer;  { within the window, from 1 }

{ The system unit's system call routine. }
function SysCall(Nr, A, B, C: Integer): Integer; external 'systemcall';

{ The terminal's colour number of a colour of the 16-colour palette. }
function AnsiColor(Color: Integer): Integer;
const
  Map = '04261537';
begin
  AnsiColor := Ord(Map[(Color and 7) + 1]) - Ord('0');
end;

procedure WriteAttr;
begin
  Write(Output, #27'[0');
  if TextAttr and 8 <> 0 then Write(Output, ';1');
  if TextAttr and 128 <> 0 then Write(Output, ';5');
  Write(Output, ';3', AnsiColor(TextAttr), ';4', AnsiColor(TextAttr shr 4), 'm');
end;

procedure MoveCursor;
begin
  Write(Output, #27'[', CurY + WindMin shr 8, ';', CurX + WindMin and 255, 'H');
end;

procedure ClrScr;
begin
  Write(Output, #27'[2J');
  CurX := 1;
  CurY := 1;
  MoveCursor;
end;

procedure ClrEol;
begin
  Write(Output, #27'[K');
end;

procedure GotoXY(X, Y: Integer);
begin
  if (X < 1) or (Y < 1) or (X > WindMax and 255 - WindMin and 255 + 1)
     or (Y > WindMax shr 8 - WindMin shr 8 + 1) then Exit;
  CurX := X;
  CurY := Y;
  MoveCursor;
end;

function WhereX: Integer;
begin
  WhereX := CurX;
end;

function WhereY: Integer;
begin
  WhereY := CurY;
end;

procedure TextColor(Color: Integer);
begin
  TextAttr := (TextAttr and $70) or (Color and $8F);
  WriteAttr;
end;

procedure TextBackground(Color: Integer);
begin
  TextAttr := (TextAttr and $8F) or ((Color and 7) shl 4);
  WriteAttr;
end;

procedure HighVideo;
begin
  TextAttr := TextAttr or 8;
  WriteAttr;
end;

procedure LowVideo;
begin
  TextAttr := TextAttr and $F7;
  WriteAttr;
end;

procedure NormVideo;
begin
  TextAttr := LightGray;
  Write(Output, #27'[0m');
end;

procedure TextMode(Mode: Integer);
begin
  LastMode := Mode;
  Window(1, 1, 80, 25);
  NormVideo;
  ClrScr;
end;

procedure Window(X1, Y1, X2, Y2: Integer);
begin
  if (X1 < 1) or (Y1 < 1) or (X1 > X2) or (Y1 > Y2) or (X2 > 255) or (Y2 > 255) then Exit;
  WindMin := (Y1 - 1) shl 8 + (X1 - 1);
  WindMax := (Y2 - 1) shl 8 + (X2 - 1);
  CurX := 1;
  CurY := 1;
  MoveCursor;
end;

procedure Delay(MS: Integer);
var
  Req: array[0..1] of Integer;
begin
  if MS <= 0 then Exit;
  Flush(Output);
  Req[0] := MS div 1000;
  Req[1] := (MS mod 1000) * 1000000;
  SysCall(162, Integer(@Req), 0, 0);
end;

procedure Sound(Hz: Integer);
begin
end;

procedure NoSound;
begin
end;

function KeyPressed: Boolean;
var
  Fd: array[0..1] of Integer;  { fd; events (POLLIN) and revents }
begin
  Fd[0] := 0;
  Fd[1] := 1;
  KeyPressed := (SysCall(168, Integer(@Fd), 1, 0) > 0) and (Fd[1] shr 16 and 1 <> 0);
end;

function ReadKey: Char;
var
  C: Char;
begin
  Flush(Output);
  C := #0;
  if SysCall(3, 0, Integer(@C), 1) <> 1 then C := #26;
  ReadKey := C;
end;

begin
  TextAttr := LightGray;
  LastMode := CO80;
  WindMin := 0;
  WindMax := 24 shl 8 + 79;
  CurX := 1;
  CurY := 1;
  CheckBreak := True;
  CheckEof := False;
  DirectVideo := True;
  CheckSnow := False;
end.
