// Powers, random numbers and the integral.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "compiler/front/compiler.h"
#include "compiler/x87/code_bytes.h"
#include "compiler/x87/emitter_table.h"
#include "compiler/x87/sequence_program.h"

namespace kestrum {
namespace {

using enum Operation;
using enum Operands;

#define KESTRUM_EXP "[@Exp]"

constexpr std::array kRows = {
    EmitterRow{
        kPower, kTwoInOrder,
        "D9EE D8D9 9B DFE0 9E 0F82>>3 D9C9 D9EE D8D9 D9C9 9B DFE0 9E 75>1 D9E8 DDD9 "
        "DDD9 E9>>4 :1 D9EE D8D9 9B DFE0 9E 75>2 D9EE D8DA 9B DFE0 9E 73>2 D9EE DDD9 DDD9 "
        "EB>4 :2 D9C1 D9E8 D9C9 D9F8 DDD9 D9EE D8D9 D9C9 DDD9 9B DFE0 9E 75>3 D9E0 D9ED D9C9 "
        "D9F1 D8C9 " KESTRUM_EXP " D9C9 D9E8 D8C0 D9C9 D9F8 DDD9 D9EE D8D9 D9C9 DDD9 9B DFE0 "
        "9E 74>4 D9E0 EB>4 :3 D9ED D9C9 D9F1 DEC9 " KESTRUM_EXP " :4",
        nullptr},
    // On the pop path the exponent comes first into ST(0) by one exchange.
    EmitterRow{kIntPower, kTwo,
               "DB1A D9E8 8B02 D9C9 85C0 74>3 7F>2 D9E8 DEF1 F7D8 EB>2 :1 D8C8 :2 D1E8 73>1 DCC9 "
               "75>1 :3 DDD8",
               "D9C9 DB1A D9E8 8B02 D9C9 85C0 74>3 7F>2 D9E8 DEF1 F7D8 EB>2 :1 D8C8 :2 D1E8 73>1 "
               "DCC9 75>1 "
               ":3 DDD8"},
    // seed := seed * 134775813 + 1 (mod 2^32), loaded as an unsigned number and scaled to [0, 1]
    // by 1 / (2^32 - 1). The increment is FF C0: the one-byte 40h is a prefix in 64-bit mode.
    EmitterRow{kRnd, kOne,
               "53 {3FDF8000000080000001} BB !SEED 690305840808 FFC0 8903 df2B dec9 5b dec9",
               nullptr},
};

#undef KESTRUM_EXP

// An integral of level k keeps its frame at 128 * k in the scratch area: S<offset> stores ST(0)
// into the frame slot at that offset of level 0 and pops, L<offset> loads it. IntegralStart
// takes the bounds and the step count and opens the loop; each pass runs the integrand and then
// IntegralEnd, which adds the value, steps the variable and jumps back while steps remain.
constexpr const char* kIntegralStart =
    "d9fc !POP !POP S32 S48 S64 53 50 BB !VARIABLE L32 L48 dee1 L64 def9 ddd1 S80 d9e8 d8c0 "
    "def9 L32 dec1 db3b d9ee S96 d9ee S112 !LOOP 50 d9ee";
// After the pass is counted, the loop's code bytes are counted down; when the count is spent the
// time-stamp counter is read (keeping EDX and ECX). With time left the count restarts. Past the
// call's deadline it stays spent, so every loop, the enclosing ones too, ends after its current
// pass: NaN (0/0) stored as the step count ends the comparison, and the invalid operation reaches
// the caller. The cost of a byte of code depends on its operands (an infinity or a denormal makes
// an instruction a hundred times slower), so only the clock bounds the time of a call.
constexpr const char* kIntegralEnd =
    "!POP d9c9 ddd9 L96 dec1 S96 db2b L80 dec1 db3b L112 d9e8 dec1 ddd1 S112 "
    "!COUNTDOWN 79>2 52 51 89D1 0F31 !PASTDEADLINE 59 5A 78>1 "
    "D9EE D9EE DEF9 S64 EB>2 :1 !RESTARTCOUNT "
    ":2 L64 ded9 9b dfe0 9e 76>3 58 ffe0 :3 58 58 5b L96 L80 dec9";

constexpr std::array kIntegralRows = {
    EmitterRow{kIntegralFrom, kOne, "", nullptr},
    EmitterRow{kIntegralTo, kOne, kIntegralStart, nullptr},
    EmitterRow{kIntegralSteps, kOne, kIntegralEnd, nullptr},
};

constexpr int kFrameSize = 128;
// Bytes of each pass outside the integrand: about those from the count to the jump back.
constexpr int kLoopTailBytes = 100;

using Kind = TCompile::SequenceItemKind;

// fstp tbyte [edx+slot] and fld tbyte [edx+slot].
constexpr HexBytes<2> kFstpFrameSlot("DBBA");
constexpr HexBytes<2> kFldFrameSlot("DBAA");
static_assert(LengthOf(kFstpFrameSlot) + CodeBuffer::kAddressLength == kFrameAccessLength);
// sub dword [edx+countdown], imm32 and mov dword [edx+countdown], imm32.
constexpr HexBytes<2> kSubFromCountdown("81AA");
constexpr HexBytes<2> kStoreCountdown("C782");
// sub eax,[ecx+deadline] and sbb edx,[ecx+deadline+4].
constexpr HexBytes<2> kSubDeadlineLow("2B81");
constexpr HexBytes<2> kSbbDeadlineHigh("1B91");

constexpr std::array kDirectiveRows = {
    DirectiveRow{"!POP", Kind::kPopOperand, CodeBuffer::kPopLength},
    DirectiveRow{"!SEED", Kind::kRandomSeed, CodeBuffer::kAddressLength},
    DirectiveRow{"!VARIABLE", Kind::kIntegralVariable, CodeBuffer::kAddressLength},
    DirectiveRow{"!LOOP", Kind::kLoopHead, CodeBuffer::kCodeAddressLength},
    DirectiveRow{"!COUNTDOWN", Kind::kCountdown, LengthOf(kSubFromCountdown) + 2 * CodeBuffer::kAddressLength},
    DirectiveRow{"!PASTDEADLINE", Kind::kPastDeadline,
                 LengthOf(kSubDeadlineLow) + LengthOf(kSbbDeadlineHigh) + 2 * CodeBuffer::kAddressLength},
    DirectiveRow{"!RESTARTCOUNT", Kind::kRestartCount,
                 LengthOf(kStoreCountdown) + 2 * CodeBuffer::kAddressLength},
};

}  // namespace

std::span<const EmitterRow> PowerRows() { return kRows; }
std::span<const EmitterRow> IntegralRows() { return kIntegralRows; }
std::span<const DirectiveRow> DirectiveRows() { return kDirectiveRows; }

// "S32": fstp tbyte [edx+32+128*level]; "L32": fld tbyte [edx+32+128*level].
void TCompile::EmitFrameAccess(SequenceItemKind access, int offset, int level) {
  Code.Emit(access == Kind::kFrameStore ? kFstpFrameSlot : kFldFrameSlot);
  Code.EmitDoubleWord(static_cast<std::uint32_t>(offset + kFrameSize * level));
}

void TCompile::EmitDirective(SequenceItemKind directive, int level) {
  switch (directive) {
    case Kind::kPopOperand:
      Code.EmitPop();
      break;
    case Kind::kRandomSeed:
      // The address of the random state, written straight into the code.
      Code.EmitDirectAddress(Work.Address() + offsetof(RunArea, RandomSeed));
      break;
    case Kind::kIntegralVariable: {
      // The slot of the integration variable of this level, declared on first use.
      Code.EmitSlotAddress(Params.SlotOf("TCmSYS_Const_ff_x_" + std::to_string(level)));
      break;
    }
    case Kind::kLoopHead:
      // mov eax, the address of the next instruction: the head of every pass.
      Code.EmitCodeAddress();
      State.SetLoopHead(Code.Length());
      break;
    case Kind::kCountdown: {
      // sub dword [edx+countdown], the bytes of one pass
      const int loopHead = State.LoopHead(Code.Length());
      ReadsClock = true;
      Code.Emit(kSubFromCountdown);
      Code.EmitDoubleWord(offsetof(RunArea, ClockCountdown));
      Code.EmitDoubleWord(static_cast<std::uint32_t>(Code.Length() - loopHead + kLoopTailBytes));
      break;
    }
    case Kind::kPastDeadline:
      // EDX:EAX = clock - deadline
      Code.Emit(kSubDeadlineLow);
      Code.EmitDoubleWord(offsetof(RunArea, Deadline));
      Code.Emit(kSbbDeadlineHigh);
      Code.EmitDoubleWord(offsetof(RunArea, Deadline) + 4);
      break;
    case Kind::kRestartCount:
      // mov dword [edx+countdown], the bytes between two readings of the clock
      Code.Emit(kStoreCountdown);
      Code.EmitDoubleWord(offsetof(RunArea, ClockCountdown));
      Code.EmitDoubleWord(kClockReadInterval);
      break;
    default:
      throw std::invalid_argument("unknown directive");
  }
}

}  // namespace kestrum
