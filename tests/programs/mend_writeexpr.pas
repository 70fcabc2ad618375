program MendWriteExpr;
{ write and writeln of integer expressions that contain function calls:
  the expression's type comes from the called function, whichever side of
  the operator the call is on, also for unary minus, shifts and nesting. }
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
  Show(Val(a) + Val(a));
  write(Val(a) * 2);
  writeln;
end.
