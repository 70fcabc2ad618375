program Builtins;
{ Built-in routines: inc/dec with and without an amount on several types,
  succ/pred, ord/chr, length, sizeof of types and variables, new/dispose,
  assigned, odd, abs, sqr, trunc, round, upcase. }
type
  Rec = record
    a, b: Integer;
    c: array[1..4] of Integer;
  end;
  PRec = ^Rec;
var
  i: Integer;
  b: Byte;
  w: Word;
  c: Char;
  s: String;
  s10: String[10];
  p: PRec;
  q: ^Integer;
  r: Rec;
  arr: array[1..10] of Integer;
  d: Double;
begin
  i := 10;
  Inc(i);
  Inc(i, 5);
  Dec(i, 3);
  Dec(i);
  writeln('inc/dec: ', i);
  b := 250;
  Inc(b, 5);
  w := 1000;
  Dec(w, 999);
  c := 'a';
  Inc(c);
  Inc(c, 2);
  writeln(b, ' ', w, ' ', c);
  arr[3] := 7;
  Inc(arr[3], 10);
  Inc(r.a);
  r.a := 0;
  Inc(r.a, 4);
  writeln(arr[3], ' ', r.a);

  writeln(Succ(5), ' ', Pred(5), ' ', Succ('y'), ' ', Pred('b'), ' ', Succ(-1));
  writeln(Ord('A'), ' ', Ord(' '), ' ', Chr(72), Chr(105), ' ', Ord(Chr(200)));
  for i := 0 to 4 do
    write(Chr(Ord('a') + i * 2));
  writeln;

  s := 'hello';
  s10 := 'abc';
  writeln(Length(s), ' ', Length(s10), ' ', Length(''), ' ', Length(s + s10));

  writeln(SizeOf(Integer), ' ', SizeOf(Byte), ' ', SizeOf(Word), ' ', SizeOf(Char), ' ', SizeOf(Double));
  writeln(SizeOf(Rec), ' ', SizeOf(r), ' ', SizeOf(arr), ' ', SizeOf(s10), ' ', SizeOf(s), ' ', SizeOf(Boolean));

  p := nil;
  writeln('assigned nil: ', Assigned(p));
  New(p);
  writeln('assigned new: ', Assigned(p));
  p^.a := 1;
  p^.b := 2;
  for i := 1 to 4 do p^.c[i] := i * 100;
  writeln(p^.a + p^.b + p^.c[4]);
  Dispose(p);
  New(q);
  q^ := 77;
  writeln(q^);
  Dispose(q);

  writeln(Odd(3), ' ', Odd(4), ' ', Odd(-3), ' ', Abs(-9), ' ', Sqr(-4));
  d := 7.8;
  writeln(Trunc(d), ' ', Round(d), ' ', Trunc(-d), ' ', Round(-d), ' ', Round(2.2), ' ', Trunc(0.9));
  writeln(UpCase('a'), UpCase('z'), UpCase('Q'), UpCase('5'));
end.
