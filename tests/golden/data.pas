{ kvr -O- }
{ Typed constants, string data, global variables with filler and ABSOLUTE
  globals, at the default data alignment of 4. }
program Data;

const
  W: Word = 258;
  L: Integer = 258;
  B: Byte = 7;
  S4: String[4] = 'ab';
  E: String[3] = '';

var
  B1: Byte;
  W1: Word;
  I: Integer;
  Chars: array[1..3] of Char;
  S: String;
  Alias: Integer absolute I;
  Fixed: Integer absolute $400;

begin
  B1 := B;
  W1 := W;
  I := L;
  I := -1;
  I := 0;
  Alias := 3;
  Fixed := I;
  Chars[2] := 'x';
  S := S4;
  S := E;
  S := ''
end.
