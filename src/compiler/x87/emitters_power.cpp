// Powers, random numbers and the integral.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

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
               "53 {3FDF8000000080000001} BB $SEED 690305840808 FFC0 8903 df2B dec9 5b dec9",
               nullptr},
};

#undef KESTRUM_EXP

// Frame slots of an integral, by their offset at level 0.
constexpr int kLowerBound = 32;
constexpr int kUpperBound = 48;
constexpr int kSteps = 64;
constexpr int kStepWidth = 80;
constexpr int kSum = 96;
constexpr int kDone = 112;
constexpr int kFrameSize = 128;

// The four bytes of a 32-bit value as hex digit pairs, least significant first.
std::string LittleEndianHex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF,
                (value >> 16) & 0xFF, value >> 24);
  return text;
}

std::string FrameStore(int offset, int level) {
  return "DBBA" + LittleEndianHex(static_cast<std::uint32_t>(offset + kFrameSize * level));
}

std::string FrameLoad(int offset, int level) {
  return "DBAA" + LittleEndianHex(static_cast<std::uint32_t>(offset + kFrameSize * level));
}

std::string IntegralVariable(int level) { return "TCmSYS_Const_ff_x_" + std::to_string(level); }

}  // namespace

std::span<const EmitterRow> PowerRows() { return kRows; }

// On entry ST(0) holds the step count and the operand stack the upper bound over the lower one.
void TCompile::IntegralStart(int level) {
  // The step count of this level is the value the dispatcher has just moved below.
  if (PrevState.IsConst && !(std::fabs(std::nearbyint(PrevState.Value)) <= kMaxIntegralSteps)) {
    ErrorCode = kErrIntegralFormat;
    return;
  }
  EmitHex("d9fc");
  EmitPopOperand();
  EmitPopOperand();
  EmitHex(FrameStore(kLowerBound, level));
  EmitHex(FrameStore(kUpperBound, level));
  EmitHex(FrameStore(kSteps, level));
  EmitHex("53");
  EmitHex("50");
  const std::string variable = IntegralVariable(level);
  if (GetParamAddress(variable) == nullptr) AddParam(variable);
  EmitHex("BB");
  AddParamFixup(variable);
  EmitHex("00000000");
  EmitHex(FrameLoad(kLowerBound, level));
  EmitHex(FrameLoad(kUpperBound, level));
  EmitHex("dee1");
  EmitHex(FrameLoad(kSteps, level));
  EmitHex("def9");
  EmitHex("ddd1");
  EmitHex(FrameStore(kStepWidth, level));
  EmitHex("d9e8");
  EmitHex("d8c0");
  EmitHex("def9");
  EmitHex(FrameLoad(kLowerBound, level));
  EmitHex("dec1");
  EmitHex("db3b");
  EmitHex("d9ee");
  EmitHex(FrameStore(kSum, level));
  EmitHex("d9ee");
  EmitHex(FrameStore(kDone, level));
  AddCodeFixup();
  EmitHex("B8");
  EmitHex("00000000");
  if (!OpenIntegrals.empty()) OpenIntegrals.back().loopHead = CodeLength;
  EmitHex("50");
  EmitHex("d9ee");
}

// On entry ST(0) holds the integrand's value and the operand stack the loop's placeholder.
void TCompile::IntegralEnd(int level) {
  const int loopHead = OpenIntegrals.empty() ? CodeLength : OpenIntegrals.back().loopHead;
  EmitPopOperand();
  EmitHex("d9c9");
  EmitHex("ddd9");
  EmitHex(FrameLoad(kSum, level));
  EmitHex("dec1");
  EmitHex(FrameStore(kSum, level));
  EmitHex("db2b");
  EmitHex(FrameLoad(kStepWidth, level));
  EmitHex("dec1");
  EmitHex("db3b");
  EmitHex(FrameLoad(kDone, level));
  EmitHex("d9e8");
  EmitHex("dec1");
  EmitHex("ddd1");
  EmitHex(FrameStore(kDone, level));
  // Count the pass's bytes down; once the count is spent, read the clock (keeping EDX and ECX).
  // With time left the count restarts. Past the deadline it stays spent, so every loop, the
  // enclosing ones included, ends after its current pass: NaN (0/0) stored as the step count
  // ends the comparison below, and the invalid operation reaches the caller.
  constexpr int kLoopTailBytes = 100;  // about the bytes from here to the jump back
  const int passBytes = CodeLength - loopHead + kLoopTailBytes;
  const std::string countdown = LittleEndianHex(offsetof(RunArea, ClockCountdown));
  EmitHex("81AA" + countdown + LittleEndianHex(static_cast<std::uint32_t>(passBytes)));
  EmitHex("792E");                                                      // jns: no clock read due
  EmitHex("52");                                                        // push edx
  EmitHex("51");                                                        // push ecx
  EmitHex("89D1");                                                      // mov ecx,edx
  EmitHex("0F31");                                                      // rdtsc
  EmitHex("2B81" + LittleEndianHex(offsetof(RunArea, Deadline)));      // sub eax,[ecx+low]
  EmitHex("1B91" + LittleEndianHex(offsetof(RunArea, Deadline) + 4));  // sbb edx,[ecx+high]
  EmitHex("59");                                                        // pop ecx
  EmitHex("5A");                                                        // pop edx
  EmitHex("780E");                                                      // js: time left
  EmitHex("D9EE");
  EmitHex("D9EE");
  EmitHex("DEF9");
  EmitHex(FrameStore(kSteps, level));
  EmitHex("EB0A");
  EmitHex("C782" + countdown + LittleEndianHex(kClockReadInterval));   // mov [edx+count]
  EmitHex(FrameLoad(kSteps, level));
  EmitHex("ded9");
  EmitHex("9b");
  EmitHex("dfe0");
  EmitHex("9e");
  EmitHex("7603");
  EmitHex("58");
  EmitHex("ffe0");
  EmitHex("58");
  EmitHex("58");
  EmitHex("5b");
  EmitHex(FrameLoad(kSum, level));
  EmitHex(FrameLoad(kStepWidth, level));
  EmitHex("dec9");
}

}  // namespace kestrum
