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
static_assert(LengthOf(kFstpFrameSlot) + CodeBuffer::kAddressLength == kFrameAccessLength);

}  // namespace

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
