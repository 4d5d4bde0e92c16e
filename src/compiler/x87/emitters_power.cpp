// Powers, random numbers and the integral.
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "compiler/front/compiler.h"
#include "compiler/x87/emitter_table.h"

namespace kestrum {
namespace {

using enum Operation;
using enum Operands;

#define KESTRUM_EXP "[@Exp]"

constexpr std::array kRows = {
    EmitterRow{kPower, kTwoInOrder,
               "D9EE D8D9 9B DFE0 9E 0F828B000000 D9C9 D9EE D8D9 D9C9 9B DFE0 9E 750B D9E8 DDD9 "
               "DDD9 E990000000 D9EE D8D9 9B DFE0 9E 7512 D9EE D8DA 9B DFE0 9E 7308 D9EE DDD9 DDD9 "
               "EB74 D9C1 D9E8 D9C9 D9F8 DDD9 D9EE D8D9 D9C9 DDD9 9B DFE0 9E 753E D9E0 D9ED D9C9 "
               "D9F1 D8C9 " KESTRUM_EXP " D9C9 D9E8 D8C0 D9C9 D9F8 DDD9 D9EE D8D9 D9C9 DDD9 9B DFE0 "
               "9E 7422 D9E0 EB1E D9ED D9C9 D9F1 DEC9 " KESTRUM_EXP,
               nullptr},
    // On the pop path the exponent comes first into ST(0) by one exchange.
    EmitterRow{kIntPower, kTwo,
               "DB1A D9E8 8B02 D9C9 85C0 7414 7F0A D9E8 DEF1 F7D8 EB02 D8C8 D1E8 73FA DCC9 75F6 DDD8",
               "D9C9 DB1A D9E8 8B02 D9C9 85C0 7414 7F0A D9E8 DEF1 F7D8 EB02 D8C8 D1E8 73FA DCC9 75F6 "
               "DDD8"},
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
    "!COUNTDOWN 792E 52 51 89D1 0F31 !PASTDEADLINE 59 5A 780E "
    "D9EE D9EE DEF9 S64 EB0A !RESTARTCOUNT "
    "L64 ded9 9b dfe0 9e 7603 58 ffe0 58 58 5b L96 L80 dec9";

constexpr std::array kIntegralRows = {
    EmitterRow{kIntegralFrom, kOne, "", nullptr},
    EmitterRow{kIntegralTo, kOne, kIntegralStart, nullptr},
    EmitterRow{kIntegralSteps, kOne, kIntegralEnd, nullptr},
};

constexpr int kFrameSize = 128;
// Bytes of each pass outside the integrand: about those from the count to the jump back.
constexpr int kLoopTailBytes = 100;

// The four bytes of a 32-bit value as hex digit pairs, least significant first.
std::string LittleEndianHex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF,
                (value >> 16) & 0xFF, value >> 24);
  return text;
}

}  // namespace

std::span<const EmitterRow> PowerRows() { return kRows; }
std::span<const EmitterRow> IntegralRows() { return kIntegralRows; }

// "S32": fstp tbyte [edx+32+128*level]; "L32": fld tbyte [edx+32+128*level].
void TCompile::EmitFrameAccess(std::string_view item, int level) {
  int offset = 0;
  const auto [end, error] = std::from_chars(item.data() + 1, item.data() + item.size(), offset);
  if (error != std::errc() || end != item.data() + item.size()) {
    throw std::invalid_argument("bad frame slot");
  }
  EmitHex(item.front() == 'S' ? "DBBA" : "DBAA");
  EmitHex(LittleEndianHex(static_cast<std::uint32_t>(offset + kFrameSize * level)));
}

void TCompile::EmitDirective(std::string_view item, int level) {
  if (item == "!POP") {
    EmitPopOperand();
  } else if (item == "!SEED") {
    // The address of the random state, written straight into the code.
    const std::uint32_t address = Work.Address() + offsetof(RunArea, RandomSeed);
    DirectAddresses.push_back(CodeLength);
    EmitHex(LittleEndianHex(address));
  } else if (item == "!VARIABLE") {
    // The slot of the integration variable of this level, declared on first use.
    AddParamFixup(SlotOfParam("TCmSYS_Const_ff_x_" + std::to_string(level)));
    EmitHex("00000000");
  } else if (item == "!LOOP") {
    // mov eax, the address of the next instruction: the head of every pass.
    AddCodeFixup();
    EmitHex("B800000000");
    if (!OpenIntegrals.empty()) OpenIntegrals.back().loopHead = CodeLength;
  } else if (item == "!COUNTDOWN") {
    // sub dword [edx+countdown], the bytes of one pass
    const int loopHead = OpenIntegrals.empty() ? CodeLength : OpenIntegrals.back().loopHead;
    ReadsClock = true;
    EmitHex("81AA");
    EmitHex(LittleEndianHex(offsetof(RunArea, ClockCountdown)));
    EmitHex(LittleEndianHex(static_cast<std::uint32_t>(CodeLength - loopHead + kLoopTailBytes)));
  } else if (item == "!PASTDEADLINE") {
    // sub eax,[ecx+deadline]; sbb edx,[ecx+deadline+4]: EDX:EAX = clock - deadline
    EmitHex("2B81");
    EmitHex(LittleEndianHex(offsetof(RunArea, Deadline)));
    EmitHex("1B91");
    EmitHex(LittleEndianHex(offsetof(RunArea, Deadline) + 4));
  } else if (item == "!RESTARTCOUNT") {
    // mov dword [edx+countdown], the bytes between two readings of the clock
    EmitHex("C782");
    EmitHex(LittleEndianHex(offsetof(RunArea, ClockCountdown)));
    EmitHex(LittleEndianHex(kClockReadInterval));
  } else {
    throw std::invalid_argument("unknown directive");
  }
}

}  // namespace kestrum
