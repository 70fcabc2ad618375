program MoveOver;
{ Move between overlapping and separate areas of one buffer: every distance
  from -9 to 9 bytes with every count from 0 to 19, compared byte by byte
  with a copy made one byte at a time through a second buffer. Then a long
  move each way, a move into the same place and a negative count. }
const
  Size = 96;
type
  TBuf = array[0..Size - 1] of Byte;
var
  Buf, Want, Tmp: TBuf;
  D, N, I, Bad, Checked: Integer;

procedure Fill(var B: TBuf);
var
  K: Integer;
begin
  for K := 0 to Size - 1 do B[K] := (K * 7 + 3) and 255;
end;

function Same(const A, B: TBuf): Boolean;
var
  K: Integer;
begin
  Same := True;
  for K := 0 to Size - 1 do
    if A[K] <> B[K] then Same := False;
end;

procedure Show(const B: TBuf; First, Last: Integer);
var
  K: Integer;
begin
  for K := First to Last do Write(B[K], ' ');
  WriteLn;
end;

begin
  Bad := 0;
  Checked := 0;
  for D := -9 to 9 do
    for N := 0 to 19 do
    begin
      Fill(Buf);
      Fill(Want);
      for I := 0 to N - 1 do Tmp[I] := Want[40 + I];
      for I := 0 to N - 1 do Want[40 + D + I] := Tmp[I];
      Move(Buf[40], Buf[40 + D], N);
      Inc(Checked);
      if not Same(Buf, Want) then
      begin
        Inc(Bad);
        WriteLn('wrong: distance ', D, ' count ', N);
      end;
    end;
  WriteLn(Checked, ' moves, ', Bad, ' wrong');
  Fill(Buf);
  Move(Buf[0], Buf[5], 83);
  Show(Buf, 0, 12);
  Show(Buf, 84, 95);
  Fill(Buf);
  Move(Buf[7], Buf[1], 86);
  Show(Buf, 0, 12);
  Show(Buf, 82, 95);
  Fill(Buf);
  Move(Buf[10], Buf[10], 50);
  Move(Buf[0], Buf[50], -4);
  Move(Buf[0], Buf[50], 0);
  Fill(Want);
  WriteLn('unchanged: ', Same(Buf, Want));
end.
