program AsmRoutines;
{ ASSEMBLER functions and procedures (parameters reached through the frame,
  results in eax), INLINE routines (arguments arrive in eax, edx, ecx,
  their code is copied into each caller), a routine with an assembler
  label of its own that an asm block calls by name.
  Only this compiler accepts this program; the expected output was written
  by hand. }
var
  a, b, r, i: Integer;

function AddMul(x, y, z: Integer): Integer; assembler;
asm
  mov eax, [x]
  add eax, [y]
  imul eax, [z]
end;

function Max2(x, y: Integer): Integer; assembler;
asm
  mov eax, [x]
  cmp eax, [y]
  jge @keep
  mov eax, [y]
@keep:
end;

procedure SwapInts(var x, y: Integer); assembler;
asm
  mov eax, [x]
  mov ecx, [y]
  mov edx, [eax]
  push edx
  mov edx, [ecx]
  mov [eax], edx
  pop edx
  mov [ecx], edx
end;

function Square(x: Integer): Integer; inline;
asm
  imul eax, eax
end;

function Sum3(x, y, z: Integer): Integer; inline;
asm
  add eax, edx
  add eax, ecx
end;

procedure AddTo(var v: Integer; n: Integer); inline;
asm
  add [eax], edx
end;

function Triple(x: Integer): Integer; 'triple_it';
begin
  Triple := x * 3;
end;

begin
  writeln('addmul: ', AddMul(2, 3, 4), ' ', AddMul(-1, -2, 10));
  writeln('max: ', Max2(3, 9), ' ', Max2(9, 3), ' ', Max2(-4, -8));
  a := 1;
  b := 2;
  SwapInts(a, b);
  writeln('swapped: ', a, ' ', b);

  writeln('square: ', Square(12), ' ', Square(-7));
  r := 0;
  for i := 1 to 5 do
    r := r + Square(i);
  writeln('sum of squares: ', r);
  a := 10;
  writeln('sum3: ', Sum3(a, 20, a + 5));
  AddTo(a, 32);
  AddTo(a, -2);
  writeln('added: ', a);

  writeln('triple: ', Triple(5));
  asm
    push 14
    call Triple
    mov [r], eax
  end;
  writeln('triple from asm: ', r);
end.
