{ kvr -O- -Dd }
{ Decimal immediates; displacements are decimal in either mode. }
program Decimal;

var
  I: Integer;
  B: Byte;
  Arr: array[0..9] of Integer;

procedure Take(A, C: Integer);
var
  L: Integer;
begin
  L := A - C;
  I := L
end;

begin
  I := -1;
  I := 0;
  B := 255;
  I := 2147483647;
  Arr[3] := 65536;
  Take(-2, 300)
end.
