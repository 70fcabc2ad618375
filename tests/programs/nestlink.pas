program NestLink;
{ Nested routines three and four levels deep reading and changing the
  variables and parameters of the routines around them: around calls, in
  loops, through VAR parameters of an outer routine, with strings, sets,
  bytes and words, under WITH, in methods, with procedural parameters,
  recursion of a nested routine, Exit from inside loops, and outer
  variables that the caller reads right after the nested call. }
type
  TProc = procedure(var X: Integer);
  TCharSet = set of Char;
  TRec = record
    A, B: Integer;
  end;
  TCounter = object
    Count: Integer;
    procedure Run(N: Integer);
  end;

var
  Log: Integer;

procedure AddTen(var X: Integer);
begin
  X := X + 10;
end;

procedure Double(var X: Integer);
begin
  X := X * 2;
end;

procedure Level1(N: Integer; var Res: Integer; P: TProc);
var
  A, B: Integer;
  Small: Byte;
  Half: Word;
  S: string[40];
  Chars: TCharSet;

  procedure Level2(K: Integer);
  var
    C: Integer;

    procedure Level3(M: Integer);
    var
      D: Integer;

      procedure Level4;
      begin
        { every level's variables and parameters, read and written }
        D := D + M;
        C := C + D;
        B := B + C + K + N;
        A := A xor B;
        Res := Res + 1;
        Small := (Small + 1) and 255;
        Half := (Half + 2) and $FFFF;
      end;

    begin
      D := M;
      Level4;
      { read right after the call that changed them }
      if D <> 2 * M then Log := Log + 1000;
      Level4;
      C := C + D + M;
      P(C);
      B := B + C;
      Level4;
    end;

  begin
    C := K;
    Level3(K + 1);
    Level3(K + 2);
    B := B + C * K + A;
  end;

  { recursion of a nested routine that changes the outer locals }
  function Sum(I: Integer): Integer;
  begin
    A := A + 1;
    if I = 0 then
      Sum := 0
    else
      Sum := I + Sum(I - 1) + (N and 1);
  end;

  procedure Words(Count: Integer);
  var
    I: Integer;
  begin
    for I := 1 to Count do
    begin
      S := S + Chr(Ord('a') + (I + N) mod 26);
      Chars := Chars + [S[Length(S)]];
    end;
  end;

  function FirstOver(Limit: Integer): Integer;
  var
    I: Integer;
  begin
    FirstOver := -1;
    for I := 1 to 50 do
      if I * N > Limit + A mod 7 then
      begin
        FirstOver := I;
        Exit;
      end;
  end;

  procedure Loop(Times: Integer);
  var
    I: Integer;
  begin
    for I := 1 to Times do
    begin
      A := A + I;
      B := B - A mod 5 + N;
      if A > 1000 then A := A - 1000;
    end;
  end;

  procedure WithRec;
  var
    R: TRec;

    procedure Fill;
    begin
      with R do
      begin
        A := N;
        B := Res;
      end;
      R.A := R.A + Half;
    end;

  begin
    Fill;
    Log := Log + R.A + R.B;
  end;

  procedure ByVar(var V: Integer);
    procedure Inc3;
    begin
      V := V + 3;
      Res := Res + V;
    end;
  begin
    Inc3;
    Inc3;
  end;

var
  I: Integer;
begin
  A := N;
  B := 1;
  Small := 250;
  Half := 65530;
  S := '';
  Chars := [];
  Level2(3);
  Level2(N);
  WriteLn('levels: ', A, ' ', B, ' ', Res, ' ', Small, ' ', Half);
  WriteLn('sum: ', Sum(10), ' ', A);
  Words(12);
  I := 0;
  if 'h' in Chars then I := I + 1;
  if 'r' in Chars then I := I + 2;
  WriteLn('words: ', S, ' ', I);
  WriteLn('first: ', FirstOver(20), ' ', FirstOver(100000));
  Loop(100);
  WriteLn('loop: ', A, ' ', B);
  WithRec;
  ByVar(B);
  WriteLn('var: ', B, ' ', Res, ' ', Log);
end;

procedure TCounter.Run(N: Integer);
var
  Total: Integer;

  procedure Step(K: Integer);
    procedure Deeper;
    begin
      Count := Count + K;
      Total := Total + Count;
    end;
  begin
    Deeper;
    Total := Total + K;
    Deeper;
  end;

var
  I: Integer;
begin
  Total := 0;
  for I := 1 to N do Step(I);
  WriteLn('method: ', Count, ' ', Total);
end;

var
  R: Integer;
  Counter: TCounter;
begin
  Log := 0;
  R := 0;
  Level1(5, R, AddTen);
  R := 7;
  Level1(8, R, Double);
  Counter.Count := 1;
  Counter.Run(6);
  WriteLn('log: ', Log);
end.
