// Running compiled code. The code runs with every x87 exception masked, so a fault never
// traps; the status flags are read after the call and a fault becomes a FloatingPointFault.
#include <x86intrin.h>

#include <stdexcept>

#include "compiler/front/compiler.h"
#include "compiler/x87/fault.h"

// Calls `entry` under the x87 control word `control` with no exception flag set and stores its
// ST(0) result at `result`. Then frees all eight x87 registers (faulty code may leave extra
// values or none at all), clears the exception flags and reloads the caller's control word.
// Returns the status word read after the result was stored, so a missing result shows as a stack
// fault. fnclex is slow, so the flags are cleared only when a fault flag is set (invalid
// operation, division by zero, overflow: 0x0D); the precision, underflow and denormal flags that
// almost every call raises stay set, as any floating-point code leaves them.
extern "C" std::uint16_t CallCompiledCode(kestrum::CompiledFunction entry,
                                          kestrum::Extended* result, std::uint16_t control);

asm(R"(
  .pushsection .text
  .p2align 4
  .globl CallCompiledCode
  .hidden CallCompiledCode
  .type CallCompiledCode, @function
CallCompiledCode:
  push %rbp
  mov %rsp, %rbp
  sub $16, %rsp              # (%rsp) caller's control word, 2(%rsp) ours, 8(%rsp) result
  fnstcw (%rsp)
  mov %dx, 2(%rsp)
  mov %rsi, 8(%rsp)
  fldcw 2(%rsp)
  fnstsw %ax
  test $0x0d, %al
  jz 1f
  fnclex
1:
  call *%rdi
  mov 8(%rsp), %rsi
  fstpt (%rsi)
  fnstsw %ax
  ffree %st(0)
  ffree %st(1)
  ffree %st(2)
  ffree %st(3)
  ffree %st(4)
  ffree %st(5)
  ffree %st(6)
  ffree %st(7)
  test $0x0d, %al
  jz 2f
  fnclex
2:
  fldcw (%rsp)
  leave
  ret
  .size CallCompiledCode, .-CallCompiledCode
  .popsection
)");

namespace kestrum {
namespace {

// 64-bit precision, rounding to nearest, every exception masked.
constexpr std::uint16_t kRunControlWord = 0x133F;

struct FaultFlag {
  std::uint16_t statusBit;
  FaultKind kind;
};

// Status-word flags that make a call fail, in the order in which they are reported.
constexpr FaultFlag kFaultFlags[] = {
    {0x0001, FaultKind::kInvalidOperation},
    {0x0004, FaultKind::kDivisionByZero},
    {0x0008, FaultKind::kOverflow},
};

}  // namespace

FloatingPointFault::FloatingPointFault(FaultKind kind)
    : std::runtime_error(FaultName(kind)), kind_(kind) {}

const char* FaultName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kInvalidOperation:
      return "invalid operation";
    case FaultKind::kDivisionByZero:
      return "division by zero";
    case FaultKind::kOverflow:
      return "overflow";
  }
  return "invalid operation";
}

Extended TCompile::Run() {
  if (Entry == nullptr) throw std::logic_error("TCompile::Run: there is no compiled code");
  if (ReadsClock) {
    Area().ClockCountdown = kClockReadInterval;
    Area().Deadline = __rdtsc() + kRunTicks;
  }
  Extended result = 0;
  const std::uint16_t status = CallCompiledCode(Entry, &result, kRunControlWord);
  for (const FaultFlag& flag : kFaultFlags) {
    if ((status & flag.statusBit) != 0) throw FloatingPointFault(flag.kind);
  }
  return result;
}

}  // namespace kestrum
