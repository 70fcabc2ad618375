program AsmBlocks;
{ asm blocks inside ordinary code: global and local variables, record
  fields, array elements with a scaled index, constants, local labels and
  loops, conditional jumps, multiplication and division, the FPU.
  Only this compiler accepts this program; the expected output was written
  by hand. }
const
  Limit = 10;
type
  Pair = record
    x, y: Integer;
  end;
var
  g, h: Integer;
  arr: array[0..3] of Integer;
  pr: Pair;
  d: Double;
  i: Integer;

procedure Locals(n: Integer);
var
  loc, twice: Integer;
begin
  loc := n;
  asm
    mov eax, [loc]
    add eax, 10
    mov [loc], eax
    shl eax, 1
    mov [twice], eax
  end;
  writeln('locals: ', loc, ' ', twice);
end;

function Clamp(v: Integer): Integer;
var
  r: Integer;
begin
  asm
    mov eax, [v]
    cmp eax, Limit
    jle @small
    mov eax, Limit
  @small:
    cmp eax, 0
    jge @done
    xor eax, eax
  @done:
    mov [r], eax
  end;
  Clamp := r;
end;

begin
  g := 7;
  asm
    mov eax, [g]
    shl eax, 2
    mov [h], eax
  end;
  writeln('shifted: ', h);

  asm
    mov ecx, 10
    xor eax, eax
  @again:
    add eax, ecx
    dec ecx
    jnz @again
    mov [g], eax
  end;
  writeln('sum 1..10: ', g);

  for i := 0 to 3 do
    arr[i] := i;
  asm
    push ebx
    mov ebx, 2
    mov dword ptr [arr + ebx*4], 99
    mov eax, [arr + 12]
    add eax, 1000
    mov [arr], eax
    pop ebx
  end;
  writeln('array: ', arr[0], ' ', arr[1], ' ', arr[2], ' ', arr[3]);

  pr.x := 6;
  pr.y := 7;
  asm
    mov eax, [pr.x]
    imul eax, [pr.y]
    mov [pr.x], eax
    mov eax, -100
    cdq
    mov ecx, 7
    idiv ecx
    mov [pr.y], edx
    mov [g], eax
  end;
  writeln('record: ', pr.x, ' ', pr.y, ' quotient ', g);

  asm
    mov al, 'A'
    movzx eax, al
    add eax, Limit
    mov [h], eax
  end;
  writeln('char code: ', h, ' ', Chr(h));

  d := 1.25;
  asm
    fld qword ptr [d]
    fadd st, st
    fld1
    faddp st1, st
    fstp qword ptr [d]
  end;
  writeln('fpu: ', d:0:2);

  Locals(5);
  writeln('clamp: ', Clamp(-5), ' ', Clamp(5), ' ', Clamp(50));
end.
