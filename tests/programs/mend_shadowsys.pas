program MendShadowSys;
{ A program's own functions named like routines of the system unit (Val,
  Frac, Sqr) are the ones called, and expressions that contain them take
  their result types, whichever side of the operator the call is on: in
  write and writeln, in assignments and as arguments. }
var
  a: Integer;
  w: Word;

function Val(k: Integer): Integer;
begin
  Val := k * 3 + 1;
end;

function Small(k: Integer): Byte;
begin
  Small := k + 200;
end;

function Frac(k: Integer): Integer;
begin
  Frac := k + 1;
end;

function Sqr(k: Integer): Integer;
begin
  Sqr := k * 1000;
end;

procedure Show(n: Integer);
begin
  writeln('show ', n);
end;

begin
  a := 3;
  writeln('[', Val(a), ']');
  writeln('[', Val(a) + 1, ']');
  writeln('[', 1 + Val(a), ']');
  writeln('[', a + Val(a), ']');
  writeln('[', Val(a) - a, ']');
  writeln('[', (Val(a) + 1) * 2, ']');
  writeln('[', -Val(a), ']');
  writeln('[', Val(a) div 3, ' ', Val(a) mod 3, ']');
  writeln('[', Val(a) shl 2, ' ', Val(a) shr 1, ']');
  writeln('[', Val(a) and 6, ' ', Val(a) or 1, ' ', Val(a) xor 15, ']');
  writeln('[', Val(a) * Val(a + 1) - Val(1), ']');
  writeln('[', Small(a) + Small(a), ']');
  writeln('[', Val(a):5, Val(a) + 1:5, ']');
  w := 7;
  writeln('[', w + Val(a), ' ', Val(a) + w, ']');
  writeln('[', Frac(a), ' ', Frac(a) + 1, ' ', 2 * Frac(a), ']');
  writeln('[', Sqr(a), ' ', Sqr(a) + 1, ' ', Sqr(a) div 7, ']');
  w := Frac(a) * 10 + Sqr(2);
  writeln(w);
  Show(Val(a) + Val(a));
  write(Val(a) * 2);
  writeln;
end.
