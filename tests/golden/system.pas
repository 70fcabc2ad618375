{ The system unit of the golden tests: a fixed, small stand-in for the real
  run-time library, so that the expected output changes only when the code
  generator changes. It declares what the compiler looks up (the standard
  types, HeapSize, ProgramExit, the string and text helpers) with the labels
  the generated code calls; the bodies are empty, since nothing is run. }

unit System;

interface

type
  Integer = -2147483647 - 1..2147483647;
  LongInt = -2147483647 - 1..2147483647;
  ShortInt = -128..127;
  SmallInt = -32768..32767;
  Byte = 0..255;
  Word = 0..65535;
  Char = #0..#255;
  Real = 5.0e-324..1.7e308;

var
  HeapSize: Integer; external;
  Input, Output: Text;
  ExitCode: Integer;

procedure Sys_StrCopy(var Target; var Source; Limit: Integer);
procedure Sys_StrCat(var Target; var Source);
procedure Sys_StrCmp(var Left; var Right);
procedure WriteChar(var F: Text; C: Integer; Width: Integer);
procedure WriteSInt(var F: Text; V: Integer; Width: Integer);
procedure WriteString(var F: Text; var S: String; Width: Integer);
procedure WriteLine(var F: Text);
procedure FlushOutput;
procedure ProgramExit;

implementation

procedure Sys_StrCopy(var Target; var Source; Limit: Integer); 'strcopy';
begin
end;

procedure Sys_StrCat(var Target; var Source); 'strcat';
begin
end;

procedure Sys_StrCmp(var Left; var Right); 'strcmp';
begin
end;

procedure WriteChar(var F: Text; C: Integer; Width: Integer); 'writechar';
begin
end;

procedure WriteSInt(var F: Text; V: Integer; Width: Integer); 'writesint';
begin
end;

procedure WriteString(var F: Text; var S: String; Width: Integer); 'writestring';
begin
end;

procedure WriteLine(var F: Text); 'writeline';
begin
end;

procedure FlushOutput; 'flushoutput';
begin
end;

procedure ProgramExit; 'programexit';
begin
  ExitCode := 0
end;

end.
