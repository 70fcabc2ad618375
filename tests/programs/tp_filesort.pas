program FileSort;
{ Files in objects, on the heap and in nested routines: an object keeps
  its records in a typed file (Seek and Write to add and replace, Read
  into a function result), a bubble sort on the file itself (two records
  read and written at once), a file read through a VAR parameter inside
  WITH, a block read into a buffer on the heap, an empty file, Truncate
  to nothing, a file of a nested routine's caller, and a file of Single
  in a record reached through a pointer. }
type
  TRec = record
    Key: LongInt;
    Name: String[10];
  end;
  TRecFile = file of TRec;
  PBuf = ^TBuf;
  PStore = ^TStore;
  TStore = record
    Name: String[20];
    F: file of Single;
  end;
  TBuf = array[0..4095] of Byte;
  TDb = object
    F: TRecFile;
    Count: LongInt;
    procedure Open(const Name: String);
    procedure Add(K: LongInt; const N: String);
    function Get(I: LongInt): TRec;
    procedure Put(I: LongInt; const R: TRec);
    procedure Done;
  end;

procedure TDb.Open(const Name: String);
begin
  Assign(F, Name);
  Rewrite(F);
  Count := 0;
end;

procedure TDb.Add(K: LongInt; const N: String);
var R: TRec;
begin
  R.Key := K; R.Name := N;
  Seek(F, Count);
  Write(F, R);
  Inc(Count);
end;

function TDb.Get(I: LongInt): TRec;
var R: TRec;
begin
  Seek(F, I);
  Read(F, R);
  Get := R;
end;

procedure TDb.Put(I: LongInt; const R: TRec);
begin
  Seek(F, I);
  Write(F, R);
end;

procedure TDb.Done;
begin
  Close(F);
  Erase(F);
end;

procedure GetRec(var F: TRecFile; var E: TRec);
begin
  Read(F, E);
end;

procedure SortFile(var F: TRecFile);
var
  I, J, N: LongInt;
  A, B: TRec;
begin
  N := FileSize(F);
  for I := 0 to N - 2 do
    for J := 0 to N - 2 - I do
    begin
      Seek(F, J);
      Read(F, A, B);
      if A.Key > B.Key then
      begin
        Seek(F, J);
        Write(F, B, A);
      end;
    end;
end;

procedure Outer(N: LongInt);
var
  F: file of LongInt;
  Sum: LongInt;
  procedure Inner;
  var K: LongInt;
  begin
    Seek(F, 0);
    while not Eof(F) do
    begin
      Read(F, K);
      Sum := Sum + K;
    end;
  end;
var I: LongInt;
begin
  Assign(F, 'outer.dat');
  Rewrite(F);
  for I := 1 to N do Write(F, I);
  Sum := 0;
  Inner;
  WriteLn('sum ', Sum, ' of ', FileSize(F));
  Close(F);
  Erase(F);
end;

function ByteCount(var U: File): LongInt;
begin
  ByteCount := FileSize(U);
end;

var
  Db: TDb;
  R: TRec;
  I, N: LongInt;
  U: file;
  P: PBuf;
  Got: Word;
  G: TRecFile;
  PS: PStore;
  S: Single;
  X: Real;
begin
  Db.Open('db.dat');
  Db.Add(5, 'five'); Db.Add(3, 'three'); Db.Add(9, 'nine'); Db.Add(1, 'one'); Db.Add(7, 'seven');
  R := Db.Get(2);
  WriteLn(R.Key, ' ', R.Name);
  R.Name := 'NINE';
  Db.Put(2, R);
  SortFile(Db.F);
  Seek(Db.F, 0);
  with Db do
    while not Eof(F) do
    begin
      GetRec(F, R);
      Write(R.Key, '=', R.Name, ' ');
    end;
  WriteLn;
  with Db, R do
  begin
    Seek(F, 1);
    Read(F, R);
    WriteLn(Key, ' ', Name);
  end;
  Close(Db.F);
  Assign(U, 'db.dat');
  Reset(U, 1);
  WriteLn('bytes ', ByteCount(U) div 5 = SizeOf(TRec));
  GetMem(P, SizeOf(TBuf));
  BlockRead(U, P^, SizeOf(TBuf), Got);
  WriteLn('got all ', Got = 5 * SizeOf(TRec), ' first key byte ', P^[0]);
  FreeMem(P, SizeOf(TBuf));
  Close(U);
  Assign(G, 'empty.dat');
  Rewrite(G);
  Close(G);
  Reset(G);
  WriteLn('empty eof ', Eof(G), ' size ', FileSize(G));
  Close(G);
  Erase(G);
  Reset(Db.F);
  Seek(Db.F, 2);
  Truncate(Db.F);
  Seek(Db.F, 0);
  Truncate(Db.F);
  WriteLn('truncated to ', FileSize(Db.F));
  Db.Done;
  Outer(10);
  New(PS);
  PS^.Name := 'singles.dat';
  Assign(PS^.F, PS^.Name);
  Rewrite(PS^.F);
  X := 1.5;
  for I := 1 to 3 do
    Write(PS^.F, X * I);
  S := 0.25;
  Write(PS^.F, S, 2);
  WriteLn(FileSize(PS^.F), ' ', FilePos(PS^.F));
  Reset(PS^.F);
  while not Eof(PS^.F) do
  begin
    Read(PS^.F, S);
    Write(S:0:2, ' ');
  end;
  WriteLn;
  Close(PS^.F);
  Erase(PS^.F);
  Dispose(PS);
end.
