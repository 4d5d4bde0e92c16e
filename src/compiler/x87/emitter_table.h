// The instruction sequences of the operations, as rows of a table. Each row is decoded once
// (sequence_program.h) and played by TCompile::EmitOperation.
//
// A sequence is a string of items separated by blanks:
//   d9e8          bytes written as hex digit pairs
//   :again        binds the label "again" to the position of the next byte
//   7a>again      the bytes 7a and the 8-bit displacement from the byte after it to the label
//   0f82>>again   the bytes 0f 82 and the 32-bit displacement from the bytes after it
// Labels are the sequence's own; short numbered ones (":1", "75>1") mark plain forward and
// backward jumps, as local labels do in assembly.
//   [@Exp]        every item of another operation's sequence
//   {3FFE8000000000000000}
//                 load of a new constant with this 80-bit pattern (sign-and-exponent word, then
//                 the significand): B8, its slot address, DB 28
//   <400BB171C7AB26A294B4>
//                 the slot address of a new constant with this pattern, as the four bytes of the
//                 instruction just emitted
//   S32, L32      store ST(0) into (and pop) / load from the integral frame slot at offset 32
//                 of level 0, moved by the level of the operation
//   !POP          pop the top of the operand stack into ST(0)
//   !SEED         the address of the random state, as four bytes
//   !VARIABLE     the slot address of the integral variable of the level, as four bytes
//   !LOOP         mov eax, the address of the next instruction (the head of an integral's loop)
//   !COUNTDOWN    sub dword [edx+countdown], the bytes of one pass of the loop
//   !PASTDEADLINE sub eax,[ecx+deadline]; sbb edx,[ecx+deadline+4]
//   !RESTARTCOUNT mov dword [edx+countdown], the bytes between two readings of the clock
#pragma once

#include <span>
#include <string_view>

#include "compiler/front/operation.h"
#include "compiler/x87/code_buffer.h"
#include "compiler/x87/sequence_program.h"

namespace kestrum {

enum class Operands : std::uint8_t {
  kOne,          // works on ST(0)
  kTwo,          // left and right may arrive swapped; the sequences differ by path
  kTwoInOrder,   // left in ST(0), right in ST(1) on both paths
  kThreeInOrder  // two operands taken in order twice: ST(0), ST(1), ST(2) hold the three values
};

struct EmitterRow {
  Operation operation;
  Operands operands;
  const char* sequence;     // the sequence, or the one after a peephole rewrite
  const char* popSequence;  // after popping the left operand; nullptr: the same as `sequence`
};

std::span<const EmitterRow> ArithmeticRows();  // emitters_arithmetic.cpp
std::span<const EmitterRow> ElementaryRows();  // emitters_elementary.cpp
std::span<const EmitterRow> PowerRows();       // emitters_power.cpp
std::span<const EmitterRow> IntegralRows();    // emitters_power.cpp

// The directives by their spelling, with the bytes each emits.
struct DirectiveRow {
  std::string_view name;
  TCompile::SequenceItemKind kind;
  int length;
};
std::span<const DirectiveRow> DirectiveRows();  // emitters_power.cpp

// A frame access: two opcode bytes and the slot's 32-bit displacement.
inline constexpr int kFrameAccessLength = 2 + CodeBuffer::kAddressLength;

}  // namespace kestrum
