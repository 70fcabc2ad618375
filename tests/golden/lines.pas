{ kvr -O- -Dl }
{ Line comments: a comment whenever a node's line differs from the last one
  written (a node's line is that of the last token read when it was made), never
  reset between routines, so that Third, on the line of Second, has none. }
program Lines;

var
  A, B: Integer;

procedure First;
begin
  A := 1; B := 2;
  A := A +
    B
end;

procedure Second; begin A := 1 end; procedure Third; begin B := 3 end;

procedure Fourth;
begin
  B := 4
end;

begin
  First; Second;
  Third; Fourth
end.
