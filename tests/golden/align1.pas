{ kvr -O- -A1 }
{ Data alignment 1: no frame rounding and no filler lines. }
program Align1;

const
  W: Word = 258;
  S2: String[2] = 'ab';

var
  B1: Byte;
  W1: Word;
  S: String[4];

{ Frame size 6 stays 6. }
function Six: Word;
var
  X: Integer;
begin
  X := 5;
  Six := X
end;

begin
  B1 := 1;
  W1 := Six + W;
  S := S2
end.
