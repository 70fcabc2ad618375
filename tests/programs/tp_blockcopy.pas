program BlockCopy;
{ Untyped files: a file copied with BlockRead and BlockWrite through a
  buffer (counts in a Word and in a LongInt), the default record size of
  128, Reset and Rewrite with a record size, Seek, FilePos, FileSize and
  Eof in records, a short last block, and a typed file read back as
  bytes. }
var
  Src, Dst: file;
  Buf: array[1..1000] of Byte;
  NumRead, NumWritten: Word;
  Got: LongInt;
  T: Text;
  I, Total, Blocks: LongInt;
  C: Char;
  IF_: file of LongInt;

{ Copies a file of any kind block by block; the number of bytes copied. }
function CopyFile(const FromName, ToName: String): LongInt;
var
  F, G: file;
  Buffer: array[0..511] of Char;
  N, M: Word;
  Sum: LongInt;
begin
  Assign(F, FromName);
  Reset(F, 1);
  Assign(G, ToName);
  Rewrite(G, 1);
  Sum := 0;
  repeat
    BlockRead(F, Buffer, SizeOf(Buffer), N);
    BlockWrite(G, Buffer, N, M);
    Sum := Sum + N;
  until (N = 0) or (M <> N);
  Close(F);
  Close(G);
  CopyFile := Sum;
end;

begin
  Assign(T, 'src.txt');
  Rewrite(T);
  for I := 1 to 300 do
    WriteLn(T, 'Line number ', I);
  Close(T);

  Assign(Src, 'src.txt');
  Reset(Src, 1);
  WriteLn('size ', FileSize(Src));
  Assign(Dst, 'dst.txt');
  Rewrite(Dst, 1);
  Total := 0;
  Blocks := 0;
  repeat
    BlockRead(Src, Buf, SizeOf(Buf), NumRead);
    BlockWrite(Dst, Buf, NumRead, NumWritten);
    Total := Total + NumRead;
    Blocks := Blocks + 1;
  until (NumRead = 0) or (NumWritten <> NumRead);
  Close(Src);
  Close(Dst);
  WriteLn('copied ', Total, ' in ', Blocks, ' blocks');
  WriteLn('copied again ', CopyFile('dst.txt', 'dst3.txt'));

  { the default record size is 128 }
  Reset(Dst);
  WriteLn('records of 128: ', FileSize(Dst));
  BlockRead(Dst, Buf, 2, Got);
  WriteLn('got ', Got, ' pos ', FilePos(Dst));
  Seek(Dst, 35);
  BlockRead(Dst, Buf, 5, Got);
  WriteLn('got ', Got, ' pos ', FilePos(Dst), ' eof ', Eof(Dst));
  Close(Dst);

  Reset(Dst, 10);
  Seek(Dst, 1);
  BlockRead(Dst, Buf, 1);
  for I := 1 to 10 do
    Write(Chr(Buf[I]));
  WriteLn('| ', FilePos(Dst), ' of ', FileSize(Dst));
  Seek(Dst, 0);
  Blocks := 0;
  while not Eof(Dst) do
  begin
    BlockRead(Dst, Buf, 50, Got);
    Blocks := Blocks + Got;
  end;
  WriteLn('records of 10 read: ', Blocks);
  Close(Dst);

  { a file written in records of 4 and read as a typed file }
  Rewrite(Dst, 4);
  for I := 1 to 8 do
  begin
    Got := I * 111;
    BlockWrite(Dst, Got, 1);
  end;
  WriteLn('written ', FileSize(Dst));
  Close(Dst);
  Assign(IF_, 'dst.txt');
  Reset(IF_);
  Seek(IF_, 5);
  Read(IF_, Got);
  WriteLn('sixth ', Got, ' of ', FileSize(IF_));
  Close(IF_);

  Rename(Dst, 'dst2.txt');
  Assign(T, 'dst3.txt');
  Reset(T);
  ReadLn(T);
  ReadLn(T);
  Read(T, C);
  WriteLn('third line starts with ', C);
  Close(T);
  Erase(T);
  Erase(Dst);
  Erase(Src);
end.
