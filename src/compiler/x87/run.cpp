// Running compiled code. The code runs with every x87 exception masked, so a fault never
// traps; the status flags are read after the call and a fault becomes a FloatingPointFault.
#include <x86intrin.h>

#include <stdexcept>

#include "compiler/front/compiler.h"
#include "compiler/x87/fault.h"

// Calls `entry` under the x87 control word `control` with no fault flag set and returns its
// result in ST(0), the status word at `status`. Frees the seven registers below the result (faulty
// code may leave extra values), and duplicates and drops the result, which raises a stack fault
// (invalid operation) when the code left none. After a fault ST(0) holds 0 and the flags are
// cleared; the caller's control word is reloaded. fnclex is slow, so the flags are cleared only
// when a fault flag is set (invalid operation, division by zero, overflow: 0x0D): the precision,
// underflow and denormal flags that almost every call raises stay set, as any floating-point code
// leaves them.
extern "C" kestrum::Extended CallCompiledCode(kestrum::CompiledFunction entry,
                                              std::uint16_t* status, std::uint16_t control);

asm(R"(
  .pushsection .text
  .p2align 4
  .globl CallCompiledCode
  .hidden CallCompiledCode
  .type CallCompiledCode, @function
CallCompiledCode:
  push %rbp
  mov %rsp, %rbp
  sub $16, %rsp              # (%rsp) caller's control word, 2(%rsp) ours, 8(%rsp) status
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
  ffree %st(1)
  ffree %st(2)
  ffree %st(3)
  ffree %st(4)
  ffree %st(5)
  ffree %st(6)
  ffree %st(7)
  fld %st(0)
  fstp %st(0)
  fnstsw %ax
  test $0x0d, %al
  jz 2f
  ffree %st(0)
  fldz
  fnclex
2:
  mov 8(%rsp), %rsi
  mov %ax, (%rsi)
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
  std::uint16_t status = 0;
  const Extended result = CallCompiledCode(Entry, &status, kRunControlWord);
  for (const FaultFlag& flag : kFaultFlags) {
    if ((status & flag.statusBit) != 0) throw FloatingPointFault(flag.kind);
  }
  return result;
}

}  // namespace kestrum
