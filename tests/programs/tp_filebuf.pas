program FileBuf;
{ Reading and writing many records in a row, mixed with everything that
  must see the file as the program left it: records of 7 bytes that
  straddle any block boundary, FilePos, FileSize and Eof between writes,
  reading right after writing and writing right after reading (no Seek
  between), Seek and Truncate after writes, a second file variable opened
  on a file that the first one has written but not closed, a text file
  read back after typed writes, BlockRead and BlockWrite of small and of
  large blocks, and a local file left open when its routine returns. }
type
  TSeven = record
    N: LongInt;
    Tag: array[1..3] of Char;
  end;
var
  F, G: file of TSeven;
  R: TSeven;
  I, Sum, Count: LongInt;
  U, V: file;
  Big: array[1..20000] of Byte;
  Small: array[1..3] of Byte;
  Got: LongInt;
  T: Text;
  Line: String;
  L: file of LongInt;
  K: LongInt;

procedure MakeSeven(I: LongInt; var R: TSeven);
begin
  R.N := I;
  R.Tag[1] := Chr(Ord('a') + I mod 26);
  R.Tag[2] := Chr(Ord('A') + I mod 26);
  R.Tag[3] := Chr(Ord('0') + I mod 10);
end;

{ Writes and leaves the file open: its records still reach the file. }
procedure WriteAndLeave(N: LongInt);
var
  H: file of LongInt;
  I: LongInt;
begin
  Assign(H, 'left.dat');
  Rewrite(H);
  for I := 1 to N do
    Write(H, I);
end;

begin
  Assign(F, 'seven.dat');
  Rewrite(F);
  for I := 1 to 2000 do
  begin
    MakeSeven(I, R);
    Write(F, R);
    if I mod 700 = 0 then
      WriteLn('at ', FilePos(F), ' of ', FileSize(F), ' eof ', Eof(F));
  end;
  WriteLn('written ', FileSize(F));

  { a second variable sees every record written so far }
  Assign(G, 'seven.dat');
  Reset(G);
  Count := 0;
  Sum := 0;
  while not Eof(G) do
  begin
    Read(G, R);
    Inc(Count);
    Sum := Sum + R.N;
  end;
  WriteLn('second variable: ', Count, ' records, sum ', Sum);
  Close(G);

  { reading after writing, writing after reading }
  Seek(F, 1500);
  Read(F, R);
  WriteLn('1501st: ', R.N, ' ', R.Tag);
  R.N := -R.N;
  Write(F, R);
  Read(F, R);
  WriteLn('1503rd: ', R.N, ' ', R.Tag, ' at ', FilePos(F));
  Seek(F, 1501);
  Read(F, R);
  WriteLn('1502nd now: ', R.N, ' ', R.Tag);
  Seek(F, FileSize(F));
  MakeSeven(2001, R);
  Write(F, R);
  WriteLn('appended: ', FileSize(F), ' eof ', Eof(F));
  Seek(F, 10);
  Truncate(F);
  WriteLn('truncated: ', FileSize(F), ' at ', FilePos(F));
  Seek(F, 0);
  Sum := 0;
  while not Eof(F) do
  begin
    Read(F, R);
    Sum := Sum + R.N;
  end;
  WriteLn('sum of ten: ', Sum);
  Close(F);
  Erase(F);

  { typed writes read back as text }
  Assign(L, 'digits.dat');
  Rewrite(L);
  for I := 1 to 3 do
  begin
    K := 808529969 + I;   { the bytes '1', '0', '0' and '0' + I }
    Write(L, K);
  end;
  Assign(T, 'digits.dat');
  Reset(T);
  ReadLn(T, Line);
  WriteLn('as text: ', Line);
  Close(T);
  Close(L);
  Erase(L);

  { blocks larger and smaller than a buffer }
  for I := 1 to SizeOf(Big) do
    Big[I] := I mod 251;
  Assign(U, 'blocks.dat');
  Rewrite(U, 1);
  for I := 1 to 3 do
  begin
    Small[1] := I;
    Small[2] := I * 2;
    Small[3] := I * 3;
    BlockWrite(U, Small, 3);
  end;
  BlockWrite(U, Big, SizeOf(Big));
  BlockWrite(U, Small, 2);
  WriteLn('blocks: ', FileSize(U));
  Close(U);
  Reset(U, 1);
  BlockRead(U, Small, 3, Got);
  Write('small ', Small[1], Small[2], Small[3], ' ');
  BlockRead(U, Small, 3, Got);
  Write(Small[1], Small[2], Small[3], ' ');
  FillChar(Big, SizeOf(Big), 0);
  Seek(U, 9);
  BlockRead(U, Big, SizeOf(Big), Got);
  Sum := 0;
  for I := 1 to Got do
    if Big[I] = I mod 251 then
      Inc(Sum);
  WriteLn('big ', Got, ' match ', Sum);
  BlockRead(U, Small, 3, Got);
  WriteLn('tail ', Got, ' eof ', Eof(U));
  Close(U);

  { copied in blocks of 1000 bytes }
  Reset(U, 1);
  Assign(V, 'copy.dat');
  Rewrite(V, 1);
  repeat
    BlockRead(U, Big, 1000, Got);
    BlockWrite(V, Big, Got);
  until Got = 0;
  WriteLn('copy: ', FileSize(V), ' = ', FileSize(U));
  Close(V);
  Close(U);
  Erase(V);
  Erase(U);

  WriteAndLeave(5000);
  Assign(L, 'left.dat');
  Reset(L);
  Sum := 0;
  while not Eof(L) do
  begin
    Read(L, K);
    Sum := Sum + K;
  end;
  WriteLn('left open: ', FileSize(L), ' sum ', Sum);
  Close(L);
end.
