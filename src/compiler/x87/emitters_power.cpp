// The items of a sequence whose bytes depend on the compiler's state: integral frame slots and
// the directives (sequence_program.h spells them).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "compiler/front/compiler.h"
#include "compiler/x87/code_bytes.h"
#include "compiler/x87/sequence_program.h"

namespace kestrum {
namespace {

// An integral of level k keeps its frame at 128 * k in the scratch area.
constexpr int kFrameSize = 128;
// Bytes of each pass outside the integrand: about those from the count to the jump back.
constexpr int kLoopTailBytes = 100;

using Kind = TCompile::SequenceItemKind;

// fstp tbyte [edx+slot] and fld tbyte [edx+slot].
constexpr HexBytes<2> kFstpFrameSlot("DBBA");
constexpr HexBytes<2> kFldFrameSlot("DBAA");
static_assert(LengthOf(kFstpFrameSlot) + kAddressLength == kFrameAccessLength);

// Appends a 32-bit value, least significant byte first.
void EmitDoubleWord(TCompile& compiler, std::uint32_t value) {
  std::uint8_t* code = compiler.CodeBuffer.Extend(compiler.CodeLength, kAddressLength);
  for (int i = 0; i < kAddressLength; ++i) code[i] = static_cast<std::uint8_t>(value >> (8 * i));
  compiler.CodeLength += kAddressLength;
}

}  // namespace

// "S32": fstp tbyte [edx+32+128*level]; "L32": fld tbyte [edx+32+128*level].
void TCompile::EmitFrameAccess(SequenceItemKind access, int offset, int level) {
  EmitBytes(*this, access == Kind::kFrameStore ? kFstpFrameSlot : kFldFrameSlot);
  EmitDoubleWord(*this, static_cast<std::uint32_t>(offset + kFrameSize * level));
}

void TCompile::EmitDirective(SequenceItemKind directive, int level) {
  switch (directive) {
    case Kind::kPopOperand:
      EmitPopOperand();
      break;
    case Kind::kRandomSeed:
      // The address of the random state, written straight into the code.
      DirectAddresses.push_back(CodeLength);
      EmitDoubleWord(*this, Work.Address() + offsetof(RunArea, RandomSeed));
      break;
    case Kind::kIntegralVariable: {
      // The slot of the integration variable of this level, declared on first use.
      AddParamFixup(SlotOfParam("TCmSYS_Const_ff_x_" + std::to_string(level)));
      EmitBytes(*this, kUnresolvedAddress);
      break;
    }
    case Kind::kLoopHead:
      // mov eax, the address of the next instruction: the head of every pass.
      AddCodeFixup();
      EmitBytes(*this, kMovEax);
      EmitBytes(*this, kUnresolvedAddress);
      if (!OpenIntegrals.empty()) OpenIntegrals.back().loopHead = CodeLength;
      break;
    case Kind::kCountdown: {
      // sub dword [edx+countdown], the bytes of one pass
      const int loopHead = OpenIntegrals.empty() ? CodeLength : OpenIntegrals.back().loopHead;
      ReadsClock = true;
      EmitBytes(*this, kSubFromCountdown);
      EmitDoubleWord(*this, offsetof(RunArea, ClockCountdown));
      EmitDoubleWord(*this, static_cast<std::uint32_t>(CodeLength - loopHead + kLoopTailBytes));
      break;
    }
    case Kind::kPastDeadline:
      // EDX:EAX = clock - deadline
      EmitBytes(*this, kSubDeadlineLow);
      EmitDoubleWord(*this, offsetof(RunArea, Deadline));
      EmitBytes(*this, kSbbDeadlineHigh);
      EmitDoubleWord(*this, offsetof(RunArea, Deadline) + 4);
      break;
    case Kind::kRestartCount:
      // mov dword [edx+countdown], the bytes between two readings of the clock
      EmitBytes(*this, kStoreCountdown);
      EmitDoubleWord(*this, offsetof(RunArea, ClockCountdown));
      EmitDoubleWord(*this, kClockReadInterval);
      break;
    default:
      throw std::invalid_argument("unknown directive");
  }
}

}  // namespace kestrum
