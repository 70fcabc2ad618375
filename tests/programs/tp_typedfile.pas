program TypedFile;
{ Typed files of every kind of component: integers of several sizes,
  reals, strings, enumerations, booleans, characters, arrays and sets;
  constants and expressions written (converted to the component type),
  strings of another length, files in an array and local files. }
type
  TColor = (Red, Green, Blue, Yellow);
  TVec = array[1..4] of LongInt;
  TShort = String[8];
  TColors = set of TColor;
var
  Files: array[1..2] of file of LongInt;
  SF: file of TShort;
  S: TShort;
  Long: String;
  RF: file of Real;
  X: Real;
  CF: file of TColor;
  Col: TColor;
  VF: file of TVec;
  V: TVec;
  BF: file of Boolean;
  B: Boolean;
  ChF: file of Char;
  Ch: Char;
  WF: file of Word;
  W: Word;
  SetF: file of TColors;
  Cs: TColors;
  I, J: LongInt;

{ A local file: the squares of 1..N, read back and summed. }
function SumOfSquares(N: LongInt): LongInt;
var
  F: file of LongInt;
  I, K, Sum: LongInt;
begin
  Assign(F, 'squares.dat');
  Rewrite(F);
  for I := 1 to N do
    Write(F, I * I);
  Close(F);
  Reset(F);
  Sum := 0;
  for I := 1 to FileSize(F) do
  begin
    Read(F, K);
    Sum := Sum + K;
  end;
  Close(F);
  Erase(F);
  SumOfSquares := Sum;
end;

begin
  for I := 1 to 2 do
  begin
    Assign(Files[I], 'f' + Chr(48 + I) + '.dat');
    Rewrite(Files[I]);
    for J := 1 to I * 3 do
      Write(Files[I], J * I);
  end;
  for I := 1 to 2 do
  begin
    Reset(Files[I]);
    Write(I, ':');
    while not Eof(Files[I]) do
    begin
      Read(Files[I], J);
      Write(' ', J);
    end;
    WriteLn(' (', FileSize(Files[I]), ')');
    Close(Files[I]);
    Erase(Files[I]);
  end;
  WriteLn('squares ', SumOfSquares(20));

  Assign(SF, 'names.dat');
  Rewrite(SF);
  Write(SF, 'one', 'two');
  S := 'three';
  Long := 'a rather long string';
  Write(SF, S, Long, S + '!');
  Reset(SF);
  while not Eof(SF) do
  begin
    Read(SF, S);
    Write(S, '|');
  end;
  WriteLn(' ', FileSize(SF));
  Close(SF);
  Erase(SF);

  Assign(RF, 'reals.dat');
  Rewrite(RF);
  for I := 1 to 4 do
    Write(RF, I / 4);
  Write(RF, 7);
  X := 2.5;
  Write(RF, X, X * X, -X);
  Reset(RF);
  while not Eof(RF) do
  begin
    Read(RF, X);
    Write(X:0:3, ' ');
  end;
  WriteLn;
  Close(RF);
  Erase(RF);

  Assign(CF, 'colors.dat');
  Rewrite(CF);
  Col := Yellow;
  Write(CF, Blue, Red, Green, Col, Pred(Col));
  Reset(CF);
  while not Eof(CF) do
  begin
    Read(CF, Col);
    Write(Ord(Col));
  end;
  WriteLn;
  Close(CF);
  Erase(CF);

  Assign(VF, 'vecs.dat');
  Rewrite(VF);
  for I := 1 to 3 do
  begin
    for J := 1 to 4 do
      V[J] := I * 10 + J;
    Write(VF, V);
  end;
  Seek(VF, 1);
  Read(VF, V);
  WriteLn(V[1], ' ', V[4], ' ', FileSize(VF), ' ', FilePos(VF));
  Close(VF);
  Erase(VF);

  Assign(BF, 'bools.dat');
  Rewrite(BF);
  B := 3 > 2;
  Write(BF, True, False, B, not B);
  Reset(BF);
  while not Eof(BF) do
  begin
    Read(BF, B);
    Write(B, ' ');
  end;
  WriteLn;
  Close(BF);
  Erase(BF);

  Assign(ChF, 'chars.dat');
  Rewrite(ChF);
  Write(ChF, 'H', 'i');
  Ch := '!';
  Write(ChF, Ch, Chr(Ord(Ch) + 1));
  Close(ChF);
  Reset(ChF);
  while not Eof(ChF) do
  begin
    Read(ChF, Ch);
    Write(Ch);
  end;
  WriteLn(' ', FileSize(ChF));
  Close(ChF);
  Erase(ChF);

  Assign(WF, 'words.dat');
  Rewrite(WF);
  for I := 1 to 5 do
    Write(WF, I * 1000);
  W := 65535;
  Write(WF, W);
  Reset(WF);
  Seek(WF, 2);
  Read(WF, W);
  Write(W, ' ');
  Seek(WF, FileSize(WF) - 1);
  Read(WF, W);
  WriteLn(W, ' ', FileSize(WF));
  Close(WF);
  Erase(WF);

  Assign(SetF, 'sets.dat');
  Rewrite(SetF);
  Cs := [Red, Blue];
  Write(SetF, Cs);
  Cs := Cs + [Yellow] - [Red];
  Write(SetF, Cs);
  Reset(SetF);
  while not Eof(SetF) do
  begin
    Read(SetF, Cs);
    for Col := Red to Yellow do
      if Col in Cs then
        Write(Ord(Col));
    Write(' ');
  end;
  WriteLn;
  Close(SetF);
  Erase(SetF);
end.
