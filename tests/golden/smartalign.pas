{ kvr -O- -Ap }
{ Smart string alignment: a prefix line before every string datum and
  string variable. In the initialized data the filler after a string counts
  the datum without its prefix (the uninitialized data counts both), so what
  follows a string datum is off by three bytes; the expected text shows it as
  the code generator writes it today. }
program SmartAlign;

const
  T: String[4] = 'abc';
  N: Integer = 1;

var
  S: String;
  S3: String[3];
  B: Byte;

begin
  S := T;
  S3 := 'xy';
  B := N
end.
