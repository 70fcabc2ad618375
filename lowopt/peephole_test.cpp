/*
 * Feeds short assembly listings to the peephole passes and the whole low-level optimizer, then
 * compares the resulting instruction list with the expected text. Tables of cases go through
 * RunCases to a shared runner, where a null result stands for a listing that must come out
 * unchanged. Tests that need a fatal stop, an exit label or particular switches build their own
 * Compiler, parse the listing, run the pass on the list in place and check the dump or the
 * captured output. In the listings a bar separates records, an exclamation mark locks a record
 * against rewriting and an equals sign starts a plain text line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/stop.h"
#include "context/compiler.h"
#include "context/diag.h"
#include "lowopt/lowopt.h"
#include "lowopt/pass_cases.h"
#include "lowopt/test_text.h"

using lowopt_test::Dump;
using lowopt_test::Parse;

namespace {

using Case = lowopt_test::PassCase;

// Target 2 is the ordinary case, for which a mov of zero may become an xor. A test passes another
// number when the choice of instruction depends on the processor.
void RunCases(const lowopt_test::Pass& pass, const std::vector<Case>& cases, uint8_t target = 2) {
  lowopt_test::RunPassCases(pass, cases, target);
}

// An instruction without effect on its operand can go only if nobody reads its flags. The shift by
// zero is the exception: jz follows it directly, but a shift with count 0 leaves the flags as they
// were, so the jump sees the same ones either way. A compare with zero and a test of the register
// with itself give jumps the same flags, so that rewrite needs no look ahead.
TEST(SimplifySingles, Rewrites) {
  RunCases(SimplifySingles, {
      {"add eax, 0 | ret", "ret"},
      {"sub dword [_X], 0 | mov eax, 1", "mov eax, 1"},
      {"shr ebx, 0 | jz L1 | L1:", "jz L1 | L1:"},
      {"and eax, 0", "xor eax, eax"},
      {"imul ebx, 0", "xor ebx, ebx"},
      {"mov eax, 0", "xor eax, eax"},
      {"mov al, 0", "xor al, al"},
      {"cmp ecx, 0", "test ecx, ecx"},
      {"cmp dx, 0", "test dx, dx"},
      {"lea eax, [esi]", "mov eax, esi"},
      {"lea eax, [edi * 1]", "mov eax, edi"},
      {"add eax, 0 | add ebx, 0 | sub ecx, 0 | ret", "ret"},
  });
}

TEST(SimplifySingles, LeavesAlone) {
  // Turning a zeroing instruction into an xor needs a register as both operands, which rules out
  // the memory operands and the segment register here. A lea becomes a mov only when its address
  // is one bare register; a displacement, a symbol, a second register or a scale of 2 still has to
  // be computed.
  RunCases(SimplifySingles, {
      // The flags of add / sub 0 and the flags mov leaves alone are still read.
      {"add eax, 0 | jz L1 | L1:", nullptr},
      {"cmp ecx, edx | mov eax, 0 | jl L1 | L1:", nullptr},
      {"and dword [_X], 0", nullptr},
      {"imul eax, ebx, 0", nullptr},
      {"mov dword [_X], 0", nullptr},
      {"mov es, 0", nullptr},
      {"cmp dword [_X], 0", nullptr},
      {"lea eax, [esi + 4]", nullptr},
      {"lea eax, [_X]", nullptr},
      {"lea eax, [esi + edi]", nullptr},
      {"lea eax, [edi * 2]", nullptr},
      {"add eax, 1", nullptr},
      {"!add eax, 0", nullptr},
      {"!mov eax, 0", nullptr},
  });
}

TEST(SimplifySingles, MovZeroStaysOnK6) {
  // On target 7 the mov of zero stays while the compare still becomes a test, so the processor
  // decides about that one rewrite and not about the pass as a whole.
  RunCases(SimplifySingles, {{"mov eax, 0", nullptr}, {"cmp eax, 0", "test eax, eax"}}, 7);
}

// Merged constants wrap at the operand's width: 100 + 100 in al is 200, written as -56, and
// 2147483647 + 1 becomes -2147483648. Stepping a constant wraps likewise, so 65535 plus 1 in a
// word gives 0. A shift by n turns into a lea scale of 2 to the n, so shl eax, 2 followed by add
// eax, 8 is [eax * 4 + 8]. For the floating-point pairs, the push of fld and the pop of the
// arithmetic cancel out, so one instruction on st(0) leaves the same stack depth; register numbers
// count from before the push.
TEST(CombinePairs, Rewrites) {
  // Dropping a register's new value needs proof that nobody reads it later. In these cases a bare
  // ret does not count as a read of eax, unlike in CoalesceCopies below. The step of mov ecx, 10
  // can be folded in front of jc because dec does not change the carry, so the jump sees an older
  // one in both forms. Rewrites also chain: three adds of 1, 2 and 3 end as one add of 6, which
  // needs the merged record to be looked at again with its next neighbour.
  RunCases(CombinePairs, {
      {"fld qword [_A] | faddp", "fadd qword [_A]"},
      {"fld dword [_A] | fsubrp st(1), st(0)", "fsubr dword [_A]"},
      {"fld qword [ebp - 8] | fdivp", "fdiv qword [ebp - 8]"},
      {"fld st(1) | faddp", "fadd st(0), st(1)"},
      {"fld st(2) | fsubrp st(1), st(0)", "fsubr st(0), st(2)"},
      {"mov dword [_X], eax | mov dword [_X], ebx", "mov dword [_X], ebx"},
      {"mov eax, dword [_X] | mov eax, dword [_X]", "mov eax, dword [_X]"},
      {"mov eax, dword [_X] | mov edx, dword [_X]", "mov eax, dword [_X] | mov edx, eax"},
      {"movzx eax, byte [_X] | movzx ecx, byte [_X]", "movzx eax, byte [_X] | mov ecx, eax"},
      {"mov dword [_X], eax | cmp dword [_X], 5", "mov dword [_X], eax | cmp eax, 5"},
      {"mov byte [_B], al | cmp byte [_B], 1", "mov byte [_B], al | cmp al, 1"},
      {"shl eax, 2 | add eax, 8", "lea eax, [eax * 4 + 8]"},
      {"shl ecx, 1 | sub ecx, 3", "lea ecx, [ecx * 2 - 3]"},
      {"shl esi, 3 | add esi, 0 | mov eax, 1", "lea esi, [esi * 8]"
                                                 " | mov eax, 1"},
      {"add eax, 3 | add eax, 4", "add eax, 7"},
      {"sub eax, 1 | sub eax, 2", "sub eax, 3"},
      {"add eax, 1 | add eax, 2 | add eax, 3", "add eax, 6"},
      {"add eax, 2147483647 | add eax, 1", "add eax, -2147483648"},
      {"add al, 100 | add al, 100", "add al, -56"},
      {"jmp L1 | L1:", "L1:"},
      {"mov eax, edx | mov edx, eax", "mov eax, edx"},
      {"mov cl, bl | mov bl, cl", "mov cl, bl"},
      // A load of what was just stored takes the register.
      {"mov dword [_S], eax | mov eax, dword [_S]", "mov dword [_S], eax"},
      {"mov dword [ebp - 4], edx | mov eax, dword [ebp - 4]", "mov dword [ebp - 4], edx | mov eax, edx"},
      {"mov byte [_B], al | mov cl, byte [_B]", "mov byte [_B], al | mov cl, al"},
      {"mov dword [eax + 4], eax | mov eax, dword [eax + 4]", "mov dword [eax + 4], eax"},
      // A commutative operation with memory whose result goes back there.
      {"add eax, dword [_S] | mov dword [_S], eax | ret", "add dword [_S], eax | ret"},
      {"xor dl, byte [_C] | mov byte [_C], dl | xor edx, edx", "xor byte [_C], dl | xor edx, edx"},
      {"and ecx, dword [ebp - 8] | mov dword [ebp - 8], ecx | mov ecx, 1", "and dword [ebp - 8], ecx | mov ecx, 1"},
      {"or eax, [_S] | mov [_S], eax | jz L1 | L1: | ret", "or [_S], eax | jz L1 | L1: | ret"},
      // A one-operand multiplication writes all of edx.
      {"add edx, dword [_S] | mov dword [_S], edx | imul ecx | ret", "add dword [_S], edx | imul ecx | ret"},
      // A constant stepped once.
      {"mov dword [_K], 0 | dec dword [_K] | L1: | inc dword [_K]", "mov dword [_K], -1 | L1: | inc dword [_K]"},
      {"mov byte [ebp - 1], -128 | dec byte [ebp - 1] | ret", "mov byte [ebp - 1], 127 | ret"},
      {"mov word [_W], 65535 | inc word [_W] | ret", "mov word [_W], 0 | ret"},
      {"mov dword [_K], 2147483647 | inc dword [_K] | ret", "mov dword [_K], -2147483648 | ret"},
      {"mov ecx, 10 | dec ecx | jc L1 | L1:", "mov ecx, 9 | jc L1 | L1:"},
      {"mov al, 255 | inc al | ret", "mov al, 0 | ret"},
      // A copy read once takes the original register.
      {"mov eax, ebx | mov byte [_C + eax], 0 | ret", "mov byte [_C + ebx], 0 | ret"},
      {"mov eax, esi | mov eax, dword [_D + eax * 4 - 4] | ret", "mov eax, dword [_D + esi * 4 - 4] | ret"},
      {"mov edx, ecx | cmp edx, 5 | jl L1 | L1: | ret", "cmp ecx, 5 | jl L1 | L1: | ret"},
      {"mov eax, ebx | add ecx, eax | ret", "add ecx, ebx | ret"},
      {"mov eax, ebx | push eax | xor eax, eax", "push ebx | xor eax, eax"},
      {"mov eax, esp | mov edx, dword [eax + 8] | ret", "mov edx, dword [esp + 8] | ret"},
      // The first of three stores goes, then the second.
      {"mov dword [_X], eax | mov dword [_X], ebx | mov dword [_X], ecx", "mov dword [_X], ecx"},
      // Deleting an anchor lets its predecessor meet a new neighbour.
      {"add eax, 1 | jmp L1 | L1: | add eax, 2", "add eax, 1 | L1: | add eax, 2"},
  });
}

// Lea sets no flags and scales by at most 8, so a jc behind the pair or a shift by 4 rules it out,
// and esp cannot be an index register. Merging two adds can change the carry: with eax at
// 0xFFFFFFFD, adding 3 wraps to 0 and adding 4 then leaves the carry clear, but adding 7 at once
// sets it. A floating-point add has no form with an 80-bit memory operand, so the tbyte load has
// to stay.
TEST(CombinePairs, LeavesAlone) {
  // The memory form of an operation swaps its operands, hence the limit to commutative ones: with
  // eax = 10 and _S = 3, sub leaves 7, while subtracting eax from _S would leave -7. Folding a
  // stepped constant before jz would take away the zero flag the jump needs, since mov sets none.
  // The copy of esp stays where it is used with a scale, because esp has no index encoding; as a
  // base register, in the rewrites above, it is allowed.
  RunCases(CombinePairs, {
      {"fld tbyte [_A] | faddp", nullptr},
      {"fld qword [_A] | faddp st(2), st(0)", nullptr},
      // Stores with different segment overrides or widths.
      {"mov dword [fs:_X], eax | mov dword [_X], ebx", nullptr},
      {"mov dword [_X], eax | mov byte [_X], bl", nullptr},
      {"mov dword [_X], eax | mov dword [_Y], ebx", nullptr},
      // The first load changes the address of the second.
      {"mov eax, dword [eax] | mov eax, dword [eax]", nullptr},
      {"mov esi, dword [esi + 4] | mov edx, dword [esi + 4]", nullptr},
      // Different extensions or widths of the same memory.
      {"movzx eax, byte [_X] | mov eax, dword [_X]", nullptr},
      {"movzx eax, byte [_X] | movsx edx, byte [_X]", nullptr},
      {"mov eax, dword [_X] | mov dl, byte [_X]", nullptr},
      {"mov eax, dword [_X] | mov dx, dword [_X]", nullptr},
      {"mov eax, dword [fs:_X] | mov edx, dword [_X]", nullptr},
      {"mov byte [_X], al | cmp dword [_X], 5", nullptr},
      {"mov dword [_X], eax | cmp dword [_Y], 5", nullptr},
      {"shl eax, 4 | add eax, 8", nullptr},
      {"shl eax, 2 | add ebx, 8", nullptr},
      {"shl ax, 2 | add ax, 8", nullptr},
      {"shl esp, 2 | add esp, 8", nullptr},
      {"shl eax, 2 | add eax, 8 | jc L1 | L1:", nullptr},
      {"add eax, 3 | sub eax, 4", nullptr},
      {"add eax, 3 | add edx, 4", nullptr},
      {"add eax, 3 | add eax, 4 | jc L1 | L1:", nullptr},
      {"add eax, 3 | add eax, ebx", nullptr},
      {"jmp L1 | L2:", nullptr},
      {"jmp L1 | !L1:", nullptr},
      {"!mov dword [_X], eax | mov dword [_X], ebx", nullptr},
      {"mov dword [_X], eax | !mov dword [_X], ebx", nullptr},
      {"mov dword [_X], eax | L1: | mov dword [_X], ebx", nullptr},
      {"add eax, 3 | =; line: 4 | add eax, 4", nullptr},
      {"mov eax, edx | mov edx, ecx", nullptr},
      {"mov eax, edx | mov dx, ax", nullptr},
      {"mov eax, edx | !mov edx, eax", nullptr},
      // The reload reads another width or other memory.
      {"mov dword [_S], eax | mov al, byte [_S]", nullptr},
      {"mov word [_S], ax | mov eax, dword [_S]", nullptr},
      {"mov dword [_S], eax | movzx eax, byte [_S]", nullptr},
      {"mov dword [fs:_S], eax | mov eax, dword [_S]", nullptr},
      {"mov dword [_S], eax | mov eax, dword [_T]", nullptr},
      // The register is read later, the operation is no commutative one, the
      // register is part of the address, the result goes elsewhere.
      {"add eax, dword [_S] | mov dword [_S], eax | push eax", nullptr},
      {"add eax, dword [_S] | mov dword [_S], eax | call _P", nullptr},
      {"add eax, dword [_S] | mov dword [_S], eax | call _P takes(eax)", nullptr},
      {"add edx, dword [_S] | mov dword [_S], edx | imul edx | ret", nullptr},
      {"add eax, dword [_S] | mov dword [_S], eax | imul ecx | ret", nullptr},
      {"sub eax, dword [_S] | mov dword [_S], eax | ret", nullptr},
      {"add eax, dword [eax] | mov dword [eax], eax | ret", nullptr},
      {"add eax, dword [_S] | mov dword [_T], eax | ret", nullptr},
      {"add eax, dword [_S] | mov dword [fs:_S], eax | ret", nullptr},
      {"add eax, dword [_S] | mov word [_S], ax | ret", nullptr},
      {"mov ecx, 10 | dec ecx | jz L1 | L1:", nullptr},
      {"mov dword [_K], 0 | dec dword [_J]", nullptr},
      {"mov dword [_K], 0 | dec byte [_K]", nullptr},
      {"mov ecx, 10 | dec cx", nullptr},
      {"mov dword [_K], eax | dec dword [_K]", nullptr},
      // The copy is read later, written, read implicitly or as a part.
      {"mov eax, ebx | mov byte [_C + eax], 0 | push eax", nullptr},
      {"mov eax, ebx | add eax, 1 | ret", nullptr},
      {"mov eax, ebx | imul ecx | ret", nullptr},
      {"mov eax, ebx | mov byte [_C], al | ret", nullptr},
      {"mov eax, esp | mov edx, dword [ecx + eax * 2] | ret", nullptr},
      {"mov eax, ebx | !mov byte [_C + eax], 0 | ret", nullptr},
      {"mov ax, bx | mov byte [_C + eax], 0 | ret", nullptr},
      {"mov edi, esp | mov dword [ebp + 8], edi | cld | rep 'movsb' | ret", nullptr},
  });
}

// The test can go where the instruction before it has already set the zero flag from the same
// result and the jump looks at nothing else. Load, change and store become one operation on memory
// if the register is dead afterwards. Where load and store name the size, an immediate takes it
// too, as in dword 5 or byte 1; where they do not, just the memory operand gets one, matching the
// register. A shift count gets no size.
TEST(CombineTriples, Rewrites) {
  // With a register in place of the memory, imul is allowed as well, since its two-operand form
  // can write a register but not memory. In add eax, ebx after mov eax, ebx both operands hold the
  // old ebx, so add ebx, ebx gives the same sum.
  RunCases(CombineTriples, {
      {"dec ecx | test ecx, ecx | jnz L1 | L1:", "dec ecx | jnz L1 | L1:"},
      {"and eax, 7 | test eax, eax | jz L1 | L1:", "and eax, 7 | jz L1 | L1:"},
      {"shr edx, 1 | test edx, edx | je L1 | L1:", "shr edx, 1 | je L1 | L1:"},
      {"mov eax, dword [_X] | add eax, 5 | mov dword [_X], eax", "add dword [_X], dword 5"},
      {"mov eax, [_X] | sub eax, 5 | mov [_X], eax", "sub dword [_X], 5"},
      {"mov eax, [_X] | inc eax | mov [_X], eax", "inc dword [_X]"},
      {"mov ecx, dword [ebp - 4] | dec ecx | mov dword [ebp - 4], ecx", "dec dword [ebp - 4]"},
      {"mov al, byte [_C] | or al, 1 | mov byte [_C], al", "or byte [_C], byte 1"},
      {"mov eax, dword [_X] | shl eax, 2 | mov dword [_X], eax", "shl dword [_X], 2"},
      {"mov eax, [_X] | inc eax | mov [_X], eax | mov eax, 1", "inc dword [_X] | mov eax, 1"},
      // A call marked with its argument registers reads no other.
      {"mov eax, [_X] | inc eax | mov [_X], eax | call _P takes(edx esi) | ret",
       "inc dword [_X] | call _P takes(edx esi) | ret"},
      {"mov eax, [_X] | inc eax | mov [_X], eax | jmp L1 | L1: | xor eax, eax",
       "inc dword [_X] | jmp L1 | L1: | xor eax, eax"},
      {"mov eax, [_X] | add eax, ebx | mov [_X], eax", "add dword [_X], ebx"},
      {"mov edx, dword [_S] | sub edx, eax | mov dword [_S], edx | ret", "sub dword [_S], eax | ret"},
      {"mov al, byte [ebp - 1] | xor al, cl | mov byte [ebp - 1], al", "xor byte [ebp - 1], cl"},
      {"mov eax, [esi + 4] | and eax, esi | mov [esi + 4], eax", "and dword [esi + 4], esi"},
      // The same with a register for the memory.
      {"mov eax, ebx | add eax, esi | mov ebx, eax | ret", "add ebx, esi | ret"},
      {"mov edx, esi | sub edx, eax | mov esi, edx | ret", "sub esi, eax | ret"},
      {"mov eax, esi | and eax, 268435455 | mov esi, eax | ret", "and esi, 268435455 | ret"},
      {"mov eax, ebx | add eax, ebx | mov ebx, eax | ret", "add ebx, ebx | ret"},
      {"mov eax, ebx | imul eax, dword [_X] | mov ebx, eax | ret", "imul ebx, dword [_X] | ret"},
      {"mov eax, ecx | shl eax, 2 | mov ecx, eax | ret", "shl ecx, 2 | ret"},
      {"mov eax, ecx | inc eax | mov ecx, eax | jz L1 | L1: | ret", "inc ecx | jz L1 | L1: | ret"},
  });
}

// A shift by cl may have count 0 and then leaves the flags alone, so the test behind it is needed.
// The jump jl compares sign with overflow, and test clears overflow: 0x7FFFFFFF + 1 sets both, so
// jl is not taken straight after the add but is taken after the test.
TEST(CombineTriples, LeavesAlone) {
  // When the second operand is the loaded register itself, the folded form would read whatever the
  // register held before the load. Widths must agree throughout: with _X at 0xFF, loading a dword,
  // incrementing it and storing al leaves 0, whereas inc dword [_X] would carry into the next byte
  // and leave 0x100. An empty takes list frees eax from being an argument, but call dword [eax +
  // 8] still reads it for the address.
  RunCases(CombineTriples, {
      {"and eax, 1 | test eax, 1 | jz L1 | L1:", nullptr},
      {"shl eax, cl | test eax, eax | jz L1 | L1:", nullptr},
      {"add eax, ebx | test al, al | jz L1 | L1:", nullptr},
      {"add eax, ebx | test ecx, ecx | jz L1 | L1:", nullptr},
      {"add eax, ebx | test eax, eax | jl L1 | L1:", nullptr},
      // The carry the test cleared is read later.
      {"add eax, ebx | test eax, eax | jz L1 | jc L2 | L1: | L2:", nullptr},
      {"mov eax, [_X] | inc eax | mov [_X], eax | push eax", nullptr},
      {"mov ecx, [_X] | inc ecx | mov [_X], ecx | shl eax, 'cl'", nullptr},
      {"mov eax, [_X] | inc eax | mov [_X], eax | L1: | mov [_Y], eax", nullptr},
      {"mov eax, [_X] | inc eax | mov [_X], eax | call _P", nullptr},
      {"mov eax, [_X] | inc eax | mov [_X], eax | call _P takes(eax)", nullptr},
      {"mov eax, [_X] | inc eax | mov [_X], eax | call dword [eax + 8] takes()", nullptr},
      {"mov eax, [_X] | inc eax | mov [_Y], eax", nullptr},
      {"mov eax, [_X] | inc ebx | mov [_X], eax", nullptr},
      {"mov eax, [_X] | inc eax | mov [_X], ebx", nullptr},
      {"mov eax, [_X] | inc eax | mov [fs:_X], eax", nullptr},
      {"mov eax, [eax] | inc eax | mov [eax], eax", nullptr},
      {"mov eax, [_X] | neg eax | mov [_X], eax", nullptr},
      {"mov eax, [_X] | add eax, eax | mov [_X], eax", nullptr},
      {"mov eax, [_X] | add al, ah | mov [_X], eax", nullptr},
      {"mov eax, [_X] | add eax, bx | mov [_X], eax", nullptr},
      {"mov eax, [_X] | imul eax, ebx | mov [_X], eax", nullptr},
      {"mov eax, [_X] | sub eax, ebx | mov [_X], eax | push eax", nullptr},
      {"mov eax, ebx | add eax, esi | mov ebx, eax | push eax", nullptr},
      {"mov eax, ebx | add eax, eax | mov ebx, eax | ret", nullptr},
      {"mov eax, ebx | add eax, dword [eax] | mov ebx, eax | ret", nullptr},
      {"mov eax, ebx | imul eax, 3 | mov ebx, eax | ret", nullptr},
      {"mov eax, ebx | shl eax, cl | mov ebx, eax | ret", nullptr},
      {"mov eax, ebx | add eax, esi | mov ecx, eax | ret", nullptr},
      {"mov eax, ebx | add al, 1 | mov ebx, eax | ret", nullptr},
      {"mov eax, dword [_X] | inc eax | mov byte [_X], al", nullptr},
      {"mov eax, [_X] | !inc eax | mov [_X], eax", nullptr},
      {"!mov eax, [_X] | inc eax | mov [_X], eax", nullptr},
      {"mov eax, [_X] | inc eax | L1: | mov [_X], eax", nullptr},
  });
}

// ---- MergeLabels --------------------------------------------------------------

TEST(CoalesceCopies, ComputesInTheTarget) {
  // The copy is removed by giving its source register the target's name from the source's last
  // full definition onward, including both parts of an address such as [esi + esi * 2]. That is
  // correct only if the target is untouched in between and the source is dead after the copy,
  // which is why the listings overwrite eax before the final ret. The lea case does without this,
  // since its source is esi.
  RunCases(CoalesceCopies, {
      // The value's whole computation moves to the copy's register, memory
      // addresses included; whatever lies between stays.
      {"mov eax, dword [_T] | add eax, esi | mov edi, eax | mov eax, 7 | ret",
       "mov edi, dword [_T] | add edi, esi | mov eax, 7 | ret"},
      {"mov eax, esi | inc eax | mov edx, dword [_T] | mov edi, eax | xor eax, eax | ret",
       "mov edi, esi | inc edi | mov edx, dword [_T] | xor eax, eax | ret"},
      {"lea esi, [ebx + 4] | mov ecx, dword [esi + esi * 2] | add ecx, esi | mov edi, esi | ret",
       "lea edi, [ebx + 4] | mov ecx, dword [edi + edi * 2] | add ecx, edi | ret"},
      // A marked call behind that does not take the register.
      {"mov eax, dword [_T] | add eax, 3 | mov edx, eax | push edx | call _P takes() | mov eax, 1 | ret",
       "mov edx, dword [_T] | add edx, 3 | push edx | call _P takes() | mov eax, 1 | ret"},
  });
}

TEST(CoalesceCopies, LeavesAlone) {
  // From the fourth case on, the source is cleared by an xor before the ret, so it is dead after
  // the copy and the obstacle under test is what stops the rewrite. Implicit operands cannot be
  // renamed, because cdq, mul and stosb fix their registers and a variable shift takes its count
  // from cl. A store of al cannot move to esi either, as esi has no byte register in 32-bit code.
  // A load of ax defines half of eax, so the older upper half would be lost.
  RunCases(CoalesceCopies, {
      // The source is read later (also by an unmarked call or a return).
      {"mov eax, dword [_T] | add eax, esi | mov edi, eax | push eax", nullptr},
      {"mov eax, dword [_T] | add eax, esi | mov edi, eax | call _P", nullptr},
      {"mov eax, dword [_T] | add eax, esi | mov edi, eax | ret", nullptr},
      // The target is touched in between, or read by the first record.
      {"mov eax, dword [_T] | add eax, edi | mov edi, eax | xor eax, eax | ret", nullptr},
      {"mov eax, dword [_T] | mov dword [edi], 0 | mov edi, eax | xor eax, eax | ret", nullptr},
      {"mov eax, edi | inc eax | mov edi, eax | xor eax, eax | ret", nullptr},
      // Implicit or partial uses: cdq, one-operand multiplication, al,
      // a shift by cl, a string instruction.
      {"mov eax, dword [_T] | cdq | mov esi, eax | xor eax, eax | ret", nullptr},
      {"mov eax, dword [_T] | mul ebx | mov esi, eax | xor eax, eax | ret", nullptr},
      {"mov eax, dword [_T] | mov byte [_B], al | mov esi, eax | xor eax, eax | ret", nullptr},
      {"mov ecx, dword [_T] | shl edx, cl | mov esi, ecx | xor ecx, ecx | ret", nullptr},
      {"mov eax, dword [_T] | stosb | mov esi, eax | xor eax, eax | ret", nullptr},
      // No whole definition within straight code: a label, a call, a jump,
      // asm code, an update of the old value.
      {"mov eax, dword [_T] | L1: | add eax, 1 | mov esi, eax | xor eax, eax | ret", nullptr},
      {"mov eax, dword [_T] | call _P takes() | mov esi, eax | xor eax, eax | ret", nullptr},
      {"mov eax, dword [_T] | jz L1 | mov esi, eax | L1: | xor eax, eax | ret", nullptr},
      {"!mov eax, dword [_T] | mov esi, eax | xor eax, eax | ret", nullptr},
      {"add eax, 1 | mov esi, eax | xor eax, eax | ret", nullptr},
      {"mov ax, word [_T] | mov esi, eax | xor eax, eax | ret", nullptr},
  });
}

TEST(CopyIntoLea, AtO2) {
  // Runs the whole optimizer under the signature of a single pass, so the table runner can be
  // used; the level has to be set before the call. An unchanged listing therefore means that no
  // pass active at level 2 found anything to do.
  const auto atO2 = [](Compiler& c, InstructionList& list) {
    c.Switches.OptimizeLevel = 2;
    OptimizeInstructionList(c, list);
  };
  // Lea adds into a third register in one step but sets no flags, so a following jz or jnz keeps
  // the pair as it is. It cannot read memory, which excludes the addition of [_X], and the sum edi
  // + edi refers to the new copy and not to another register. In the index case both copies
  // vanish, eax giving way to edi and edx to ecx, because neither original changes before its use.
  RunCases(atO2, {
      {"mov edi, ecx | add edi, esi | mov eax, 1 | ret", "lea edi, [ecx + esi] | mov eax, 1 | ret"},
      {"mov edi, esi | inc edi | push edi | ret", "lea edi, [esi + 1] | push edi | ret"},
      {"mov edi, esi | sub edi, 8 | push edi | ret", "lea edi, [esi - 8] | push edi | ret"},
      // The flags of the addition are read, or it is no copy of a register.
      {"mov edi, ecx | add edi, esi | jz L1 | L1: | push edi | ret", nullptr},
      {"mov edi, ecx | dec edi | jnz L1 | L1: | push edi | ret", nullptr},
      {"mov edi, ecx | add edi, dword [_X] | push edi | ret", nullptr},
      {"mov edi, ecx | add edi, edi | push edi | ret", nullptr},
      {"mov di, cx | add di, 1 | push edi | ret", nullptr},
      // A copy used as an index a few records later.
      {"mov eax, edi | mov edx, ecx | mov eax, dword [_D + eax * 4] | mov dword [_D + edx * 4], eax | ret",
       "mov eax, dword [_D + edi * 4] | mov dword [_D + ecx * 4], eax | ret"},
      // Not over a record that touches either register, a label or a jump.
      {"mov eax, edi | inc edi | mov eax, dword [_D + eax * 4] | push eax | ret", nullptr},
      {"mov eax, edi | L1: | mov eax, dword [_D + eax * 4] | push eax | jmp L1", nullptr},
      {"mov eax, edi | jz L1 | mov eax, dword [_D + eax * 4] | L1: | push eax | ret", nullptr},
  });
}

TEST(MergeLabels, MergesRunsAndDropsUnused) {
  // Jumps into a run of adjacent labels are redirected to its first compiler label, and labels
  // without a jump are dropped according to the redirected targets. In jz B2 | L1: | B2: nothing
  // names L1 at first, yet L1 survives because the jump now goes there. A locked jump counts as a
  // use, so L8 stays while L9 goes. A jump to L0 is accepted without a matching label, unlike
  // other missing targets.
  RunCases(MergeLabels, {
      {"jmp L1 | jmp L2 | L1: | L2: | ret | L3:", "jmp L1 | jmp L1 | L1: | ret"},
      {"L1: | nop | L2: | jnz L2", "nop | L2: | jnz L2"},
      {"jz B2 | L1: | B2: | ret", "jz L1 | L1: | ret"},
      // Other names neither start nor end a run, and are never deleted.
      {"jmp L2 | L1: | _X: | L2: | @@1: | ret", "jmp L1 | L1: | _X: | @@1: | ret"},
      // A label named only by a text line is not a use.
      {"=dd L5 | L5:", "=dd L5"},
      // A text line ends a run.
      {"jmp L2 | L1: | =; line: 3 | L2:", "jmp L2 | =; line: 3 | L2:"},
      // A call whose target begins with L is no jump to a label.
      {"call LISTS$_ADD$ | ret", nullptr},
      // Routine labels of units named L... or B... are no compiler labels.
      {"LIB$_BUMP$$INTEGER: | push ebp | ret", nullptr},
      {"BASE$_F$: | L1: | ret", "BASE$_F$: | ret"},
      // Locked code keeps its labels and texts.
      {"!L7: | !jmp L8 | L8: | L9:", "!L7: | !jmp L8 | L8:"},
      {"jmp L0", nullptr},
      {"", ""},
      {"L1: | L2: | L3:", ""},
  });
}

TEST(MergeLabels, ExitLabelAlwaysDefined) {
  Compiler c;
  // Makes L12 a valid target although the list does not define it. The unused L11 is still
  // removed, and a jump to L11 in the second list is still fatal, so the exception covers this one
  // number.
  c.Codegen.ExitLabel = 12;
  InstructionList list = Parse("jmp L12 | jz L12 | L11: | ret");
  MergeLabels(c, list);
  EXPECT_EQ(Dump(list), "jmp L12 | jz L12 | ret");
  list = Parse("jmp L11");
  std::string out;
  c.Out.CaptureTo(&out);
  // The handler turns the fatal stop into a return value, so the test can go on and look at the
  // captured message.
  EXPECT_EQ(RunWithHandler(c, [&] { MergeLabels(c, list); }), ExitFatal);
  EXPECT_NE(out.find("Jump to nowhere [L11]"), std::string::npos);
}

TEST(MergeLabels, JumpToNowhereIsFatal) {
  // Covers an unconditional jump, a conditional one to a B label and a loop instruction, so the
  // check for a missing target is not tied to jmp. In the first listing an unrelated label is
  // present, which must not satisfy the jump.
  for (const char* input : {"jmp L99 | L98:", "jnz B7", "loop L3"}) {
    SCOPED_TRACE(input);
    Compiler c;
    std::string out;
    c.Out.CaptureTo(&out);
    InstructionList list = Parse(input);
    const int code = RunWithHandler(c, [&] { MergeLabels(c, list); });
    EXPECT_EQ(code, ExitFatal);
    // The listing is parsed again to read the name from an untouched list, since the pass has
    // already worked on the other one. The name is copied into a string before the temporary list
    // ends with this statement.
    const std::string target = Parse(input).First()->Operand1.Text;
    EXPECT_NE(out.find("Error: Jump to nowhere [" + target + "]"), std::string::npos) << out;
  }
}

TEST(MergeLabels, LongNamesAreComparedWhole) {
  const std::string a = "L" + std::string(70, '1');
  const std::string b = "L" + std::string(63, '1') + "2";  // the same first 64 characters
  // The first label has 71 characters and the second 65, and they differ from the 64th digit on.
  // If names were cut to 64 characters, the nop listing would treat the unused label as the jump's
  // target. With no nop between them they form a run, and the jump moves to the first name.
  const std::string apart = "jmp " + b + " | " + a + ": | nop | " + b + ":";
  const std::string together = "jmp " + b + " | " + a + ": | " + b + ":";
  // The unused label goes; the jump keeps its own target.
  RunCases(MergeLabels, {{apart.c_str(), ("jmp " + b + " | nop | " + b + ":").c_str()},
                         {together.c_str(), ("jmp " + a + " | " + a + ":").c_str()}});
}

// ---- Driver -------------------------------------------------------------------

std::string Optimized(const char* input, int level, uint8_t target = 2) {
  // A fresh Compiler per call keeps switches and state of one run out of the next, so results for
  // different levels can be compared directly.
  Compiler c;
  c.Switches.OptimizeLevel = static_cast<int16_t>(level);
  c.Switches.TargetProcessor = target;
  InstructionList list = Parse(input);
  OptimizeInstructionList(c, list);
  return Dump(list);
}

TEST(OptimizeInstructionList, Levels) {
  // At level 1 several steps build on each other: the add of zero goes, the jump to the label
  // right behind it goes, and with that neither L1 nor L2 has a use left, so both labels are
  // removed. At level 0 the list must stay as parsed; comparing with the dump of a fresh parse
  // keeps differences in spelling out of the check.
  const char* code = "mov eax, 0 | add eax, 0 | jmp L1 | L1: | L2: | ret";
  EXPECT_EQ(Optimized(code, 0), Dump(Parse(code)));
  EXPECT_EQ(Optimized(code, 1), "xor eax, eax | ret");
  EXPECT_EQ(Optimized(code, 1, 7), "mov eax, 0 | ret");
  EXPECT_EQ(Optimized("shl eax, 2 | add eax, 8 | ret", 1), "lea eax, [eax * 4 + 8] | ret");
}

TEST(OptimizeInstructionList, BranchRemoverOnlyWithEverything) {
  // No memory and no loop: only the branch remover has something to do here.
  const char* code = "jne L1 | jmp L2 | L1: | inc eax | L2: | jmp L3 | mov eax, 1 | L3: | ret";
  const std::string peephole = Optimized(code, kLevelPeephole);
  const std::string all = Optimized(code, 255);
  // Without a difference between the two results, the loops below would hold for any assignment of
  // passes to levels and prove nothing.
  EXPECT_NE(peephole, all);
  for (int level = kLevelPeephole; level < kLevelAll; ++level) EXPECT_EQ(Optimized(code, level), peephole) << level;
  // Levels from kLevelAll up behave like 255, so a larger number is accepted and simply means
  // everything.
  for (int level = kLevelAll; level <= 9; ++level) EXPECT_EQ(Optimized(code, level), all) << level;
}

TEST(OptimizeInstructionList, CmovAllowedFollowsTarget) {
  for (int target = 0; target <= 8; ++target) {
    Compiler c;
    // With level 0 and an empty list there is nothing to optimize, which shows that the flag is
    // set on entry and does not depend on any pass running.
    c.Switches.OptimizeLevel = 0;
    c.Switches.TargetProcessor = static_cast<uint8_t>(target);
    InstructionList list;
    OptimizeInstructionList(c, list);
    // The set has a gap: 7 is excluded although 6 and 8 are included, so the condition cannot be
    // reduced to a lower bound on the target number.
    EXPECT_EQ(c.LowOpt.CmovAllowed, target == 4 || target == 5 || target == 6 || target == 8) << target;
  }
}

TEST(OptimizeInstructionList, DegenerateListsTerminate) {
  for (int level : {1, 2, 3, 4, 255}) {
    SCOPED_TRACE(level);
    // A jump to its own label is an endless loop in the program, and a rewrite that follows jumps
    // would come back to the same place. The jump is also the label's one use, so both records
    // stay.
    EXPECT_EQ(Optimized("L1: | jmp L1", level), "L1: | jmp L1");
    EXPECT_EQ(Optimized("L0: | L1: | L2:", level), "");
    // Unlocked, the add would go, the jump and its label would vanish and the mov would become an
    // xor; locked, the text must survive at all five levels.
    EXPECT_EQ(Optimized("!add eax, 0 | !jmp L5 | !L5: | !mov eax, 0", level),
              "!add eax, 0 | !jmp L5 | !L5: | !mov eax, 0");
    EXPECT_EQ(Optimized("", level), "");
  }
}

TEST(OptimizeInstructionList, LongListStaysFast) {
  // Many small routines' worth of code in one list: the passes must not
  // rescan it once per rewrite.
  std::string code;
  // Each round adds seven records with its own variable and label, about 35000 in total. The mov
  // eax, 0 after the store makes eax dead, which lets load, add and store fold into one memory
  // operation, and the add of zero and the jump disappear too, so rewrites happen along the whole
  // list.
  for (int i = 0; i < 5000; ++i) {
    const std::string n = std::to_string(i);
    code += "mov eax, dword [_V" + n + "] | add eax, 1 | mov dword [_V" + n + "], eax | mov eax, 0 | add ebx, 0 | jmp L" +
            n + " | L" + n + ": | ";
  }
  code += "ret";
  Compiler c;
  c.Switches.OptimizeLevel = 255;
  InstructionList list = Parse(code);
  OptimizeInstructionList(c, list);
  // The 39 characters are exactly the first round's two remaining records, enough to show that the
  // rewrites took place without building the full expected text.
  EXPECT_EQ(Dump(list).substr(0, 39), "add dword [_V0], dword 1 | xor eax, eax");
}

}  // namespace
