program CrtScreen;
{ Screen, colour and keyboard routines of the Crt unit, written as
  escape sequences between ordinary output. }
uses Crt;
var
  C: Char;
  I: Integer;
begin
  WriteLn('start');
  ClrScr;
  WriteLn('at ', WhereX, ',', WhereY);
  GotoXY(10, 5);
  Write('x');
  WriteLn(' at ', WhereX, ',', WhereY);
  GotoXY(0, 3);
  GotoXY(81, 3);
  GotoXY(5, 26);
  WriteLn(' still ', WhereX, ',', WhereY);
  ClrEol;
  TextColor(Yellow);
  Write('yellow');
  TextColor(Red + Blink);
  TextBackground(Blue);
  Write('red on blue');
  LowVideo;
  HighVideo;
  TextBackground(White);
  WriteLn(' attr ', TextAttr);
  NormVideo;
  WriteLn('attr ', TextAttr, ' mode ', LastMode = CO80, ' ', BW80, ' ', Black, ' ', White);
  Window(11, 6, 40, 15);
  WriteLn('window ', WhereX, ',', WhereY, ' ', WindMin, ' ', WindMax);
  GotoXY(3, 2);
  GotoXY(31, 2);
  WriteLn(WhereX, ',', WhereY);
  ClrScr;
  Window(1, 1, 80, 25);
  Sound(440);
  Delay(1);
  NoSound;
  Delay(0);
  WriteLn('key ', KeyPressed);
  for I := 1 to 3 do
  begin
    C := ReadKey;
    Write(Ord(C), ' ');
  end;
  C := ReadKey;
  if C = #0 then C := ReadKey;
  WriteLn(C);
  for I := 1 to 4 do
    Write(ReadKey);
  WriteLn(' ', Ord(ReadKey), ' end');
end.
