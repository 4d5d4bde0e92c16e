#include "compiler/translate/fold_math.h"

#include <cmath>
#include <limits>

#include "compiler/x87/fault.h"

namespace kestrum {
namespace {

// All exceptions masked, 64-bit precision, rounding to nearest.
constexpr std::uint16_t kMaskedControlWord = 0x037F;
constexpr std::uint16_t kRoundTowardZero = 0x0C00;
constexpr std::uint16_t kInvalidFlag = 0x01;
constexpr std::uint16_t kZeroDivideFlag = 0x04;
constexpr std::uint16_t kOverflowFlag = 0x08;
constexpr std::uint16_t kFaultFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;
// Set while an exception flag is raised that the control word unmasks.
constexpr std::uint16_t kSummaryFlag = 0x80;
// The six exception bits, in the status word's flags and the control word's masks alike.
constexpr std::uint16_t kExceptionMasks = 0x3F;

// fsin, fcos and fptan reduce only arguments of magnitude below 2^63; beyond it they leave the
// argument as it is, which is no sine.
constexpr Extended kTrigLimit = 0x1p63L;
constexpr Extended kLargestExponent = 2147483647.0L;
// Below this magnitude the hyperbolic folds use their limit values.
constexpr Extended kHyperbolicCut = 1E-16L;
// Far below the logarithm of the smallest denormal, where e^x is +0.
constexpr Extended kExpIsZeroBelow = -20000;

// Masks every x87 exception for its lifetime, with no fault flag raised inside it before the
// computation. The asm statements clobber memory, so the volatile operands of EvaluateChecked are
// read after the flags are cleared and its result is stored before they are read. Clearing the
// flags and loading a control word are slow, so each is done only when it changes something: the
// precision, underflow and denormal flags that almost every fold raises stay set, as any
// floating-point code leaves them, unless the caller's control word unmasks them.
class MaskedX87Scope {
 public:
  MaskedX87Scope() {
    asm volatile("fnstcw %0" : "=m"(saved_) : : "memory");
    ClearFlags(kFaultFlags | kSummaryFlag);
    if (saved_ != kMaskedControlWord) asm volatile("fldcw %0" : : "m"(masked_) : "memory");
  }
  // Flags that the caller's control word unmasks are dropped first: restoring it would otherwise
  // fault at the caller's next x87 instruction.
  ~MaskedX87Scope() {
    ClearFlags(kFaultFlags | kSummaryFlag | (~saved_ & kExceptionMasks));
    if (saved_ != kMaskedControlWord) asm volatile("fldcw %0" : : "m"(saved_) : "memory");
  }
  MaskedX87Scope(const MaskedX87Scope&) = delete;
  MaskedX87Scope& operator=(const MaskedX87Scope&) = delete;

  std::uint16_t Status() const {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status) : : "memory");
    return status;
  }

 private:
  void ClearFlags(int which) const {
    if ((Status() & which) != 0) asm volatile("fnclex" : : : "memory");
  }

  std::uint16_t saved_ = 0;
  const std::uint16_t masked_ = kMaskedControlWord;
};

[[noreturn]] void RaiseInvalidOperation() { throw FloatingPointFault(FaultKind::kInvalidOperation); }

void RequireTrigRange(Extended x) {
  if (!(std::fabs(x) < kTrigLimit)) RaiseInvalidOperation();
}

}  // namespace

Extended EvaluateChecked(FoldFunction compute, Extended p, Extended c) {
  volatile Extended left = p;
  volatile Extended right = c;
  volatile Extended result;
  std::uint16_t status;
  {
    MaskedX87Scope scope;
    result = compute(left, right);
    status = scope.Status();
  }
  if (status & kInvalidFlag) throw FloatingPointFault(FaultKind::kInvalidOperation);
  if (status & kZeroDivideFlag) throw FloatingPointFault(FaultKind::kDivisionByZero);
  if (status & kOverflowFlag) throw FloatingPointFault(FaultKind::kOverflow);
  return result;
}

std::int64_t RoundToInt64(Extended x) {
  std::int64_t n;
  asm("fistpll %0" : "=m"(n) : "t"(x) : "st");
  return n;
}

std::int64_t TruncateToInt64(Extended x) {
  std::uint16_t saved;
  asm volatile("fnstcw %0" : "=m"(saved));
  const std::uint16_t chop = saved | kRoundTowardZero;
  std::int64_t n;
  asm volatile("fldcw %1\n\tfistpll %0\n\tfldcw %2" : "=m"(n) : "m"(chop), "m"(saved), "t"(x) : "st");
  return n;
}

std::int32_t RoundToExponent(Extended c) {
  const std::int64_t n = RoundToInt64(c);
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
    RaiseInvalidOperation();
  }
  return static_cast<std::int32_t>(n);
}

Extended CalcSin(Extended x) {
  RequireTrigRange(x);
  asm("fsin" : "+t"(x));
  return x;
}

Extended CalcCos(Extended x) {
  RequireTrigRange(x);
  asm("fcos" : "+t"(x));
  return x;
}

// fptan pushes 1.0 above the tangent; fstp st(0) drops it.
Extended CalcTan(Extended x) {
  RequireTrigRange(x);
  asm("fptan\n\tfstp %%st(0)" : "+t"(x) : : "st(1)");
  return x;
}

// fpatan: arc tangent of ST(1) / ST(0) with the quadrant of both signs.
Extended CalcArcTan2(Extended y, Extended x) {
  Extended angle;
  asm("fpatan" : "=t"(angle) : "0"(x), "u"(y) : "st(1)");
  return angle;
}

Extended CalcSqrt(Extended x) {
  asm("fsqrt" : "+t"(x));
  return x;
}

Extended CalcRoundToInteger(Extended x) {
  asm("frndint" : "+t"(x));
  return x;
}

// fyl2x multiplies log2 x by the constant loaded before it: ln 2, log10 2 or 1.
Extended CalcLn(Extended x) {
  asm("fldln2\n\tfxch %%st(1)\n\tfyl2x" : "+t"(x) : : "st(1)");
  return x;
}

Extended CalcLog10(Extended x) {
  asm("fldlg2\n\tfxch %%st(1)\n\tfyl2x" : "+t"(x) : : "st(1)");
  return x;
}

Extended CalcLog2(Extended x) {
  asm("fld1\n\tfxch %%st(1)\n\tfyl2x" : "+t"(x) : : "st(1)");
  return x;
}

// The bytes of the generated exponential: t = x log2 e, n = t rounded, 2^(t - n) by f2xm1 and
// fld1 faddp, then fscale by n. Written as bytes because the assembler's AT&T spelling of
// "fsub st(1),st" is reversed.
Extended CalcExp(Extended x) {
  // The sequence gives +0 here too, but from about -8e4931 on its product x log2 e overflows.
  if (x < kExpIsZeroBelow) return 0;
  asm(".byte 0xd9,0xea\n\t"  // fldl2e
      ".byte 0xde,0xc9\n\t"  // fmulp st(1),st
      ".byte 0xd9,0xc0\n\t"  // fld st(0)
      ".byte 0xd9,0xfc\n\t"  // frndint
      ".byte 0xdc,0xe9\n\t"  // fsub st(1),st
      ".byte 0xd9,0xc9\n\t"  // fxch st(1)
      ".byte 0xd9,0xf0\n\t"  // f2xm1
      ".byte 0xd9,0xe8\n\t"  // fld1
      ".byte 0xde,0xc1\n\t"  // faddp st(1),st
      ".byte 0xd9,0xfd\n\t"  // fscale
      ".byte 0xdd,0xd9"      // fstp st(1)
      : "+t"(x)
      :
      : "st(1)", "st(2)");
  return x;
}

// The generated remainder's loop: fprem until C2 (PF after sahf) reports the reduction complete.
Extended CalcRemainder(Extended p, Extended c) {
  asm("1:\n\t"
      "fprem\n\t"
      "fstsw %%ax\n\t"
      "sahf\n\t"
      "jp 1b"
      : "+t"(p)
      : "u"(c)
      : "ax", "cc");
  return p;
}

Extended DivideOrInfinity(Extended p, Extended c) {
  if (c != 0 || p == 0) return p / c;
  constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
  return p > 0 ? kInfinity : -kInfinity;
}

// Squares a running factor once per bit of |n| above the lowest and multiplies it into the
// result for every set bit.
Extended CalcIntegerPower(Extended base, std::int32_t n) {
  if (n == 0) return 1;
  std::uint32_t bits = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  Extended factor = base;
  Extended result = 1;
  for (bool lowest = true; bits != 0; bits >>= 1, lowest = false) {
    if (!lowest) factor *= factor;
    if (bits & 1u) result *= factor;
  }
  return n < 0 ? 1 / result : result;
}

Extended CalcPower(Extended base, Extended exponent) {
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  if (CalcRoundToInteger(exponent) == exponent && std::fabs(exponent) <= kLargestExponent) {
    return CalcIntegerPower(base, static_cast<std::int32_t>(TruncateToInt64(exponent)));
  }
  return CalcExp(exponent * CalcLn(base));
}

Extended CalcSinH(Extended x) {
  if (std::fabs(x) <= kHyperbolicCut) return 0;
  return (CalcExp(x) - CalcExp(-x)) / 2;
}

Extended CalcCosH(Extended x) {
  if (std::fabs(x) <= kHyperbolicCut) return 1;
  return (CalcExp(x) + CalcExp(-x)) / 2;
}

Extended CalcTanH(Extended x) {
  if (std::fabs(x) <= kHyperbolicCut) return 0;
  return CalcSinH(x) / CalcCosH(x);
}

// ln(x + sqrt(x * x + 1)), taken on |x| with the sign of x restored: for a negative x the sum
// cancels, to 0 from about -1E10 on.
Extended CalcArcSinH(Extended x) {
  const Extended magnitude = std::fabs(x);
  const Extended result = CalcLn(magnitude + CalcSqrt(magnitude * magnitude + 1));
  return x < 0 ? -result : result;
}

// Invalid below 1: the square root of a negative quotient, or a division by zero at -1.
Extended CalcArcCosH(Extended x) { return CalcLn(x + CalcSqrt((x - 1) / (x + 1)) * (x + 1)); }

Extended CalcArcTanH(Extended x) {
  if (std::fabs(x - 1) <= kHyperbolicCut) return std::numeric_limits<Extended>::infinity();
  if (std::fabs(x + 1) <= kHyperbolicCut) return -std::numeric_limits<Extended>::infinity();
  return CalcLn((1 + x) / (1 - x)) / 2;
}

Extended CalcArcSin(Extended x) { return CalcArcTan2(x, CalcSqrt(1 - x * x)); }

Extended CalcArcCos(Extended x) { return CalcArcTan2(CalcSqrt(1 - x * x), x); }

}  // namespace kestrum
