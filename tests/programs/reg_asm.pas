program RegAsm;
{ asm blocks inside loops that read and change the loop's variables:
  globals, locals, parameters, Byte, Word, Pointer and
  Double variables, and a FOR control variable that the block only reads;
  blocks that use ebx, esi and edi without saving them; a FOR control
  variable passed to a VAR parameter. A copy of a variable kept in a
  register that is not written back before such a block, or not reloaded
  after it, shows in the printed values. Only this compiler accepts this
  program; the expected output was worked out by hand. }
var
  g, h, k: Integer;
  gb: Byte;
  gw: Word;
  gd: Double;
  gp: Pointer;
  garr: array[0..9] of Integer;

procedure Globals;
begin
  g := 0;
  h := 0;
  gb := 0;
  gw := 0;
  gd := 0;
  for k := 1 to 10 do
  begin
    g := g + k;
    gb := gb + 1;
    gw := gw + 10;
    gd := gd + 1;
    asm
      mov eax, [g]
      add eax, [k]
      mov [g], eax
      add byte ptr [gb], 2
      add word ptr [gw], 100
      fld qword ptr [gd]
      fadd st, st
      fstp qword ptr [gd]
    end;
    h := h + g;
    if gd > 100 then gd := 0;
  end;
  writeln('globals: ', g, ' ', h, ' ', gb, ' ', gw, ' ', gd:0:1);
end;

procedure Locals(n: Integer);
var
  a, b, i: Integer;
  bt: Byte;
  w: Word;
  d: Double;
  p: Pointer;
begin
  a := 0;
  b := 0;
  bt := 0;
  w := 0;
  d := 1;
  p := nil;
  i := 0;
  while i < n do
  begin
    i := i + 1;
    a := a + i;
    bt := bt + 1;
    w := w + 1;
    d := d * 2;
    asm
      mov eax, [a]
      shl eax, 1
      mov [a], eax
      mov eax, [n]
      dec eax
      mov [n], eax
      mov al, [bt]
      add al, 10
      mov [bt], al
      mov ax, [w]
      add ax, 1000
      mov [w], ax
      fld qword ptr [d]
      fld1
      faddp st1, st
      fstp qword ptr [d]
      lea eax, [b]
      mov [p], eax
    end;
    b := b + a;
  end;
  writeln('locals: ', a, ' ', b, ' ', i, ' ', n, ' ', bt, ' ', w, ' ', d:0:1, ' ', p = @b);
end;

{ A block that reads the FOR control variable and the accumulator and
  writes the result into another variable. }
function Sum(n: Integer): Integer;
var
  i, s, t: Integer;
begin
  s := 0;
  t := 0;
  for i := 1 to n do
  begin
    s := s + i;
    asm
      mov eax, [i]
      imul eax, [i]
      add eax, [s]
      mov [t], eax
    end;
    s := s + t mod 10;
  end;
  Sum := s;
end;

{ A function result set from a variable that the block writes. }
function Triple(n: Integer): Integer;
var
  k, r: Integer;
begin
  Triple := 0;
  r := 0;
  for k := 1 to n do
  begin
    Triple := r + k;
    asm
      mov eax, [k]
      lea eax, [eax + eax * 2]
      mov [r], eax
    end;
    if k < n then Triple := r;
  end;
end;

{ Blocks that use ebx, esi and edi without saving them. }
procedure Clobber;
var
  a, b, c, d, e, f, i: Integer;
begin
  a := 1;
  b := 2;
  c := 3;
  d := 4;
  e := 5;
  f := 6;
  for i := 1 to 5 do
  begin
    a := a + i;
    b := b + a;
    c := c + b;
    asm
      mov ebx, 1000
      mov esi, 2000
      mov edi, 3000
      mov eax, ebx
      add eax, esi
      add eax, edi
      mov [f], eax
    end;
    d := d + c;
    e := e + d + a;
  end;
  writeln('clobbered: ', a, ' ', b, ' ', c, ' ', d, ' ', e, ' ', f);
  for i := 0 to 9 do garr[i] := i;
  a := 0;
  for i := 0 to 9 do
  begin
    a := a + garr[i];
    asm
      xor ebx, ebx
      xor esi, esi
      xor edi, edi
    end;
    a := a + garr[9 - i] * 10;
  end;
  writeln('clobbered index: ', a);
end;

procedure Show(var x: Integer; var total: Integer);
begin
  total := total + x;
end;

{ A FOR control variable passed to a VAR parameter. }
procedure ForByReference;
var
  i, s: Integer;
begin
  s := 0;
  for i := 1 to 10 do
  begin
    Show(i, s);
    s := s + i;
  end;
  writeln('for by reference: ', s);
end;

begin
  Globals;
  Locals(6);
  writeln('sum: ', Sum(6));
  writeln('triple: ', Triple(7));
  Clobber;
  ForByReference;
end.
