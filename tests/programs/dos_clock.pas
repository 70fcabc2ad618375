{ The Dos unit's clock, environment, disk and program routines, checked
  for their shape only (the values depend on the machine): a date and a
  time in range and agreeing with each other, the environment read by
  EnvCount/EnvStr and GetEnv alike, and Exec running this program again
  with arguments, its exit code read by DosExitCode. The expected output
  is the second compiler's with the children's lines in their place: its
  Exec does not write out what the program wrote before. }
program DosClock;

uses Dos;

var
  Y, M, D, W, Y2, M2, D2, W2: Word;
  H, Mi, S, S100: Word;
  I, K, Code, Bad: Integer;
  Entry, Name: String;
  DT: DateTime;
  T: LongInt;

function Two(N: Integer): String;
begin
  Two := Chr(Ord('0') + N div 10) + Chr(Ord('0') + N mod 10);
end;

{ Day of the week by Zeller's congruence (0 = Sunday). }
function WeekDay(Y, M, D: Integer): Integer;
var
  K, J: Integer;
begin
  if M < 3 then
  begin
    M := M + 12;
    Y := Y - 1;
  end;
  K := Y mod 100;
  J := Y div 100;
  WeekDay := ((D + 13 * (M + 1) div 5 + K + K div 4 + J div 4 + 5 * J) mod 7 + 6) mod 7;
end;

function Shape(const S: String): String;
var
  I: Integer;
  R: String;
begin
  R := S;
  for I := 1 to Length(R) do
    if (R[I] >= '0') and (R[I] <= '9') then R[I] := '9';
  Shape := R;
end;

begin
  if ParamStr(1) = 'child' then
  begin
    Write('child:');
    for I := 2 to ParamCount do Write(' [', ParamStr(I), ']');
    WriteLn;
    Val(ParamStr(2), Code, I);
    Halt(Code);
  end;

  GetDate(Y, M, D, W);
  GetTime(H, Mi, S, S100);
  GetDate(Y2, M2, D2, W2);
  WriteLn('date in range: ', (Y >= 2000) and (Y < 2200) and (M >= 1) and (M <= 12) and (D >= 1) and (D <= 31) and (W <= 6));
  WriteLn('time in range: ', (H < 24) and (Mi < 60) and (S < 60) and (S100 < 100));
  WriteLn('day of week agrees: ', (W = WeekDay(Y, M, D)) or (D <> D2));
  WriteLn('formatted: ', Shape(Two(Y div 100) + Two(Y mod 100) + '-' + Two(M) + '-' + Two(D) + ' ' +
          Two(H) + ':' + Two(Mi) + ':' + Two(S) + '.' + Two(S100)));
  DT.Year := Y; DT.Month := M; DT.Day := D; DT.Hour := H; DT.Min := Mi; DT.Sec := S - S mod 2;
  PackTime(DT, T);
  UnpackTime(T, DT);
  WriteLn('packed and back: ', (DT.Year = Y) and (DT.Month = M) and (DT.Day = D) and (DT.Hour = H) and
          (DT.Min = Mi) and (DT.Sec = S - S mod 2));
  DT.Year := 1980; DT.Month := 1; DT.Day := 1; DT.Hour := 0; DT.Min := 0; DT.Sec := 0;
  PackTime(DT, T);
  WriteLn('1980-01-01 packed: ', T);
  DT.Year := 2107; DT.Month := 12; DT.Day := 31; DT.Hour := 23; DT.Min := 59; DT.Sec := 59;
  PackTime(DT, T);
  UnpackTime(T, DT);
  WriteLn('2107-12-31 packed: ', T, ' ', DT.Year, ' ', DT.Sec);

  Bad := 0;
  for I := 1 to EnvCount do
  begin
    Entry := EnvStr(I);
    K := Pos('=', Entry);
    if K > 1 then
    begin
      Name := Copy(Entry, 1, K - 1);
      if (Length(Entry) < 255) and (GetEnv(Name) <> Copy(Entry, K + 1, 255)) then Inc(Bad);
    end;
  end;
  WriteLn('environment entries: ', EnvCount > 0, ', mismatches: ', Bad);
  WriteLn('unset: [', GetEnv('KVR_TEST_SURELY_UNSET'), '] [', EnvStr(0), '] [', EnvStr(EnvCount + 1), ']');
  WriteLn('PATH set: ', GetEnv('PATH') <> '');

  WriteLn('version: ', DosVersion and 255 > 0);
  WriteLn('disk: ', DiskSize(0) > 0, ' ', DiskFree(0) >= 0, ' ', DiskFree(0) <= DiskSize(0), ' ', DiskSize(9), ' ', DiskFree(9));

  SwapVectors;
  Exec(ParamStr(0), 'child 7');
  SwapVectors;
  WriteLn('exec: ', DosError, ' ', DosExitCode);
  Exec(ParamStr(0), 'child 0 "two words"  last');
  WriteLn('exec: ', DosError, ' ', DosExitCode);
  Exec('/surely/not/here', '');
  WriteLn('missing program: ', DosError <> 0);
end.
