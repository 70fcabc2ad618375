{ Characters and integers reached by indexing a pointer (p[i] is the i-th
  value of the target type from where p points), and empty statements
  right before END, UNTIL and ELSE. }
program PtrIndex;
var
  P: PChar;
  C: Char;
  I, N: Integer;
  Buf: array[0..15] of Char;
begin
  P := 'hello';
  C := P[1];
  WriteLn(C, P[0], P[4], Ord(P[5]));
  I := 2;
  WriteLn(P[I], P[I + 1], P[I * 2]);
  Buf := 'abcdefghijklmno';
  P := @Buf;
  P[3] := 'X';
  WriteLn(Buf[3], P[3]);
  P := @Buf[5];
  WriteLn(P[0], P[1], P[I]);
  N := 0;
  while P[N] <> #0 do Inc(N);
  WriteLn(N);
  for I := 1 to 3 do
    if I = 2 then
    else
      Write(I);
  WriteLn;
  I := 0;
  repeat
    Inc(I);
    if I > 5 then
  until I >= 3;
  WriteLn(I);
  if I = 3 then
end.
