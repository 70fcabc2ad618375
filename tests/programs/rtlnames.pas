program ReadInt;
{ Names of the program, of a unit, of routines and variables that the
  system unit's run-time routines also carry: the calls that write, read,
  allocate, copy strings and end the program still reach the run-time
  routines, and the program's own routines are called where it names them. }
uses WriteString;

type
  PItem = ^TItem;
  TItem = record
    Value: Integer;
  end;

var
  Output, HeapSize: Integer;
  n, m: Integer;
  s: string;
  p: PItem;

procedure WriteLine(x: Integer);
begin
  Output := Output + x
end;

procedure FlushOutput;
begin
  HeapSize := HeapSize + 1
end;

procedure GetMem;
begin
  HeapSize := HeapSize + 10
end;

function StrCopy(a, b: Integer): Integer;
begin
  StrCopy := a * 10 + b
end;

procedure ProgramExit;
begin
  writeln('own ProgramExit')
end;

begin
  Output := 0;
  HeapSize := 0;
  readln(n);
  readln(m);
  WriteLine(n);
  WriteLine(m);
  FlushOutput;
  GetMem;
  new(p);
  p^.Value := StrCopy(n, m);
  s := 'ab';
  s := s + 'cd';
  Greet(s);
  writeln('sum ', Output, ' heap ', HeapSize, ' value ', p^.Value, ' calls ', Calls);
  dispose(p);
  ProgramExit
end.
