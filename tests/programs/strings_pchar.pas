{ The Strings unit on null-terminated strings in zero-based character
  arrays and on the heap, PChar values written by Write, and lines read
  into character arrays. }
program StringsPChar;

uses Strings;

const
  Title: PChar = 'typed constant';
  Colours: array[1..3] of PChar = ('red', 'green', 'blue');
  Empty: PChar = '';

var
  Buf, Tmp: array[0..79] of Char;
  Words: array[1..5] of PChar;
  P, Q: PChar;
  I, J: Integer;
  S: String;

procedure Show(const What: String; P: PChar);
begin
  WriteLn(What:8, ': [', P, '] ', StrLen(P));
end;

function Greeting: PChar;
begin
  Greeting := 'from a function';
end;

function Sign(N: Integer): Integer;
begin
  if N < 0 then Sign := -1 else if N > 0 then Sign := 1 else Sign := 0;
end;

begin
  StrCopy(Buf, 'Hello');
  Show('copy', Buf);
  StrCat(Buf, ', world');
  Show('cat', Buf);
  Show('end', StrEnd(Buf));
  WriteLn('end-start ', StrEnd(Buf) - PChar(@Buf));
  StrLCat(Buf, '!!!!!!', 14);
  Show('lcat', Buf);
  StrLCopy(Tmp, Buf, 4);
  Show('lcopy', Tmp);
  P := StrECopy(Tmp, 'abc');
  StrECopy(P, 'def');
  Show('ecopy', Tmp);
  StrPCopy(Tmp, 'from a string');
  Show('pcopy', Tmp);
  StrMove(Tmp, Tmp + 5, 9);
  Show('move', Tmp);
  StrCopy(Tmp, 'abcdef');
  StrMove(Tmp + 2, Tmp, 4);
  Show('overlap', Tmp);

  WriteLn('comp ', Sign(StrComp('abc', 'abd')), ' ', Sign(StrComp('abd', 'abc')), ' ',
          Sign(StrComp('abc', 'abc')), ' ', Sign(StrComp('ab', 'abc')), ' ', Sign(StrComp('', '')));
  WriteLn('icomp ', StrIComp('HeLLo', 'hello'), ' ', Sign(StrIComp('apple', 'BANANA')));
  WriteLn('lcomp ', StrLComp('abcdef', 'abcxyz', 3), ' ', Sign(StrLComp('abcdef', 'abcxyz', 4)));
  WriteLn('licomp ', StrLIComp('ABCdef', 'abcXYZ', 3), ' ', Sign(StrLIComp('ABCdef', 'abcXYZ', 4)));

  StrCopy(Buf, 'the quick brown fox jumps over the lazy dog');
  P := StrPos(Buf, 'the');
  WriteLn('pos ', P - PChar(@Buf), ' ', StrPos(P + 1, 'the') - PChar(@Buf), ' ', StrPos(Buf, 'cat') = nil);
  WriteLn('scan ', StrScan(Buf, 'q') - PChar(@Buf), ' ', StrRScan(Buf, 'o') - PChar(@Buf), ' ',
          StrScan(Buf, 'z') - PChar(@Buf), ' ', StrScan(Buf, '!') = nil);
  WriteLn('scan0 ', StrScan(Buf, #0) = StrEnd(Buf), ' ', StrRScan(Buf, #0) = StrEnd(Buf));
  Show('scanned', StrScan(Buf, 'l'));
  Show('upper', StrUpper(Buf));
  Show('lower', StrLower(StrCopy(Tmp, 'MiXeD CaSe 123')));

  S := StrPas(Buf);
  WriteLn('pas ', Length(S), ' ', S);
  S := StrPas(Buf + 40);
  WriteLn('pas ', Length(S), ' ', S);

  { words on the heap: split, sort, join }
  StrCopy(Buf, 'pear fig apple plum cherry');
  P := Buf;
  for I := 1 to 5 do
  begin
    Q := StrScan(P, ' ');
    if Q <> nil then Q^ := #0;
    Words[I] := StrNew(P);
    if Q <> nil then P := Q + 1;
  end;
  for I := 1 to 4 do
    for J := I + 1 to 5 do
      if StrComp(Words[I], Words[J]) > 0 then
      begin
        P := Words[I];
        Words[I] := Words[J];
        Words[J] := P;
      end;
  Buf[0] := #0;
  for I := 1 to 5 do
  begin
    if I > 1 then StrCat(Buf, ',');
    StrCat(Buf, Words[I]);
    StrDispose(Words[I]);
  end;
  Show('sorted', Buf);
  WriteLn('new empty ', StrNew('') = nil, ' ', StrNew(nil) = nil);
  StrDispose(nil);

  { Write and WriteLn of PChar values }
  P := 'constant';
  WriteLn(P);
  WriteLn('[', P:12, '][', P:3, ']');
  WriteLn(P + 4, ' ', P[0], P[7]);
  Write(PChar('cast'), ' ');
  P := nil;
  WriteLn('[', P, ']');
  for I := 0 to 9 do Tmp[I] := Chr(Ord('0') + I);
  Tmp[10] := #0;
  P := Tmp;
  Inc(P, 3);
  WriteLn(P, ' ', StrLen(P));
  WriteLn(Title, ' ', StrLen(Title), ' [', Empty, '] ', StrLen(Empty));
  for I := 1 to 3 do Write(Colours[I]:6);
  WriteLn;
  WriteLn(Greeting, ' ', StrComp(Greeting, 'from a function'));
  WriteLn(Tmp, '|', Buf, '|');
  ReadLn(Buf);
  WriteLn('read: [', Buf, '] ', StrLen(Buf));
  Read(Tmp);
  WriteLn('read: [', Tmp, '] ', StrLen(Tmp), ' ', StrComp(Tmp, 'second line'));
end.
