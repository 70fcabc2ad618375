program jump_sizes;
{ Branches and loops whose bodies grow a statement at a time, so that their
  jumps lie on both sides of the farthest distance of a short jump; and
  jumps of asm blocks across code and data. }

var
  a: array[0..15] of longint;
  i, total: longint;

procedure P3(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
  end;
end;

procedure P4(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
  end;
end;

procedure P5(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
  end;
end;

procedure P6(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
         a[5] := a[6] + n xor 5;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
  end;
end;

procedure P7(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
         a[5] := a[6] + n xor 5;
         a[6] := a[13] + n xor 6;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
  end;
end;

procedure P8(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
         a[5] := a[6] + n xor 5;
         a[6] := a[13] + n xor 6;
         a[7] := a[4] + n xor 7;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
  end;
end;

procedure P9(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
         a[5] := a[6] + n xor 5;
         a[6] := a[13] + n xor 6;
         a[7] := a[4] + n xor 7;
         a[8] := a[11] + n xor 8;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
  end;
end;

procedure P10(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
         a[5] := a[6] + n xor 5;
         a[6] := a[13] + n xor 6;
         a[7] := a[4] + n xor 7;
         a[8] := a[11] + n xor 8;
         a[9] := a[2] + n xor 9;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
  end;
end;

procedure P11(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
         a[5] := a[6] + n xor 5;
         a[6] := a[13] + n xor 6;
         a[7] := a[4] + n xor 7;
         a[8] := a[11] + n xor 8;
         a[9] := a[2] + n xor 9;
         a[10] := a[9] + n xor 10;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
  end;
end;

procedure P12(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    a[12] := a[7] + n xor 12;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
         a[5] := a[6] + n xor 5;
         a[6] := a[13] + n xor 6;
         a[7] := a[4] + n xor 7;
         a[8] := a[11] + n xor 8;
         a[9] := a[2] + n xor 9;
         a[10] := a[9] + n xor 10;
         a[11] := a[0] + n xor 11;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
  end;
end;

procedure P13(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    a[12] := a[7] + n xor 12;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    a[12] := a[7] + n xor 12;
    a[13] := a[14] + n xor 13;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    a[12] := a[7] + n xor 12;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    a[12] := a[7] + n xor 12;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
         a[5] := a[6] + n xor 5;
         a[6] := a[13] + n xor 6;
         a[7] := a[4] + n xor 7;
         a[8] := a[11] + n xor 8;
         a[9] := a[2] + n xor 9;
         a[10] := a[9] + n xor 10;
         a[11] := a[0] + n xor 11;
         a[12] := a[7] + n xor 12;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
  end;
end;

procedure P14(n: longint);
var j: longint;
begin
  if n mod 3 = 0 then
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    a[12] := a[7] + n xor 12;
    a[13] := a[14] + n xor 13;
  end
  else
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    a[12] := a[7] + n xor 12;
    a[13] := a[14] + n xor 13;
    a[14] := a[5] + n xor 14;
  end;
  j := 0;
  while j < n mod 4 do
  begin
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    a[12] := a[7] + n xor 12;
    a[13] := a[14] + n xor 13;
    j := j + 1;
  end;
  repeat
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
    a[8] := a[11] + n xor 8;
    a[9] := a[2] + n xor 9;
    a[10] := a[9] + n xor 10;
    a[11] := a[0] + n xor 11;
    a[12] := a[7] + n xor 12;
    a[13] := a[14] + n xor 13;
    j := j - 1;
  until j <= 0;
  case n mod 5 of
    0: begin
         a[0] := a[3] + n xor 0;
         a[1] := a[10] + n xor 1;
         a[2] := a[1] + n xor 2;
         a[3] := a[8] + n xor 3;
         a[4] := a[15] + n xor 4;
         a[5] := a[6] + n xor 5;
         a[6] := a[13] + n xor 6;
         a[7] := a[4] + n xor 7;
         a[8] := a[11] + n xor 8;
         a[9] := a[2] + n xor 9;
         a[10] := a[9] + n xor 10;
         a[11] := a[0] + n xor 11;
         a[12] := a[7] + n xor 12;
         a[13] := a[14] + n xor 13;
       end;
    1, 2: a[n mod 16] := n;
  else
    a[0] := a[3] + n xor 0;
    a[1] := a[10] + n xor 1;
    a[2] := a[1] + n xor 2;
    a[3] := a[8] + n xor 3;
    a[4] := a[15] + n xor 4;
    a[5] := a[6] + n xor 5;
    a[6] := a[13] + n xor 6;
    a[7] := a[4] + n xor 7;
  end;
end;

function AsmJumps(n: longint): longint;
var r: longint;
begin
  asm
    mov eax, 0
    mov ecx, [n]
  @again:
    add eax, ecx
    jmp short @over
    db 90h
    db 90h
    db 90h
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
    nop
  @over:
    dec ecx
    jnz @again
    cmp eax, 100
    jl near @small
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
    add eax, 1000
  @small:
    mov [r], eax
  end;
  AsmJumps := r;
end;

begin
  for i := 0 to 15 do a[i] := i;
  for i := 1 to 40 do
  begin
    P3(i);
    P4(i);
    P5(i);
    P6(i);
    P7(i);
    P8(i);
    P9(i);
    P10(i);
    P11(i);
    P12(i);
    P13(i);
    P14(i);
  end;
  total := 0;
  for i := 0 to 15 do
  begin
    write(a[i], ' ');
    total := total xor a[i];
  end;
  writeln;
  writeln(total);
  writeln(AsmJumps(3), ' ', AsmJumps(20));
end.
