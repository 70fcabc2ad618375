program HiLo;
{ Hi, Lo, Swap, Addr and Ptr on the values Turbo Pascal programs give them. }
type
  PInteger = ^Integer;
  Pair = record
    A, B: Integer;
  end;
var
  w: Word;
  s: SmallInt;
  b: Byte;
  i: Integer;
  p: ^Integer;
  q: Pointer;
  r: Pair;
  arr: array[1..4] of Integer;

procedure Shadow;
  function Hi(x: Integer): Integer;
  begin
    Hi := x * 100;
  end;
begin
  writeln('own Hi: ', Hi(3));
end;

begin
  writeln(Hi(258), ' ', Lo(258));
  w := $ABCD;
  writeln(Hi(w), ' ', Lo(w));
  b := Hi(w) xor Lo(w);
  writeln(b);
  s := -2;
  writeln(Hi(s), ' ', Lo(s));
  w := $1234;
  writeln(Swap(w) = $3412, ' ', Swap(w));
  s := -2;
  writeln(Swap(s));
  { the word in two bytes and back }
  w := 40000;
  writeln(Word(Hi(w) * 256 + Lo(w)));
  i := 7;
  p := Addr(i);
  p^ := p^ + 1;
  writeln(i);
  r.A := 1; r.B := 2;
  p := Addr(r.B);
  p^ := 20;
  writeln(r.A, ' ', r.B);
  arr[3] := 5;
  q := Addr(arr[3]);
  writeln(q = @arr[3], ' ', PInteger(q)^);
  q := Ptr(0, 0);
  writeln(q = nil);
  Shadow;
  writeln('end ', Hi(1000), ' ', Lo(1000));
end.
