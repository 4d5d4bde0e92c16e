/*
 * Tests the folder's constant evaluation by calling FoldOperation directly rather than compiling
 * text. Each case gives a TCompile empty text, pushes a left operand (constant or not) and then a
 * constant right operand onto State, looks up a function by name and folds it. The case checks the
 * FoldResult, the value, and that the function index is kept, or else that a FloatingPointFault is
 * thrown and the result is left untouched. Further tests check that a fold leaves the caller's
 * rounding mode, exception mask and pending flags as they were. Another builds the code the
 * dispatcher leaves before a power, then checks how the power is renamed and its fixups
 * retargeted.
 */
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compiler/front/compiler.h"
#include "compiler/support/compile_helpers.h"
#include "compiler/x87/fault.h"

namespace kestrum {
namespace {

using FoldResult = TCompile::FoldResult;

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kPi = std::numbers::pi_v<Extended>;
// A tolerance of 0 makes IsNear compare with ==, so exact rows also accept matching infinities.
constexpr Extended kExact = 0;
// About nine units in the last place of a 64-bit significand.
constexpr Extended kClose = 1e-18L;

// 21 significant digits are enough to tell apart neighbouring values with a 64-bit significand, so
// a failure shows the last-place difference.
std::string Show(Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

// Equal when `tolerance` is 0 (infinities included), else within `tolerance` relative.
::testing::AssertionResult IsNear(Extended actual, Extended expected, Extended tolerance) {
  // The tolerance is relative to the expected value. With kClose and expected pi/2, about 1.5708,
  // a gap of up to about 1.57e-18 passes. A nonzero tolerance against an expected 0 still demands
  // exactly 0.
  const bool near = tolerance == 0 ? actual == expected
                                   : std::fabs(actual - expected) <= tolerance * std::fabs(expected);
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Show(actual) << ", expected " << Show(expected);
}

// kFault rows expect a FloatingPointFault; kNotFolded rows expect FoldResult::kNone and ignore
// value and tolerance.
enum class Expect { kOneOperand, kTwoOperand, kNotFolded, kFault };

struct FoldCase {
  const char* name;
  bool leftConst;
  Extended p;  // left operand, constant when leftConst
  Extended c;  // right operand, always constant
  Expect expect;
  // Compared only when the row is folded; unused for kNotFolded and kFault.
  Extended value;
  // 0 means exact equality; otherwise a relative bound, as in IsNear.
  Extended tolerance;
};

// Labels every failure with the function name and operands, printing "(not constant)" in place of
// an unused left value.
std::string Describe(const FoldCase& row) {
  std::string text = row.name;
  text.append(" p=").append(row.leftConst ? Show(row.p) : std::string("(not constant)"));
  text.append(" c=").append(Show(row.c));
  return text;
}

// kNotFolded and kFault both fall to kNone; kFault rows never reach this call because they expect
// a throw instead.
FoldResult ResultOf(Expect expect) {
  switch (expect) {
    case Expect::kOneOperand: return FoldResult::kOneOperand;
    case Expect::kTwoOperand: return FoldResult::kTwoOperand;
    default: return FoldResult::kNone;
  }
}

// Builds a fresh compiler per row so no operand stack or parameter state leaks between rows.
void CheckFold(const FoldCase& row) {
  SCOPED_TRACE(Describe(row));
  TCompile compiler;
  // SetText must succeed before operands are pushed, so the compiler has its empty code and
  // tables.
  ASSERT_TRUE(compiler.SetText("", "", false));
  // The left operand goes first, so the right one, c, is on top and is the argument of every
  // one-operand function.
  compiler.State.PushOperand(row.leftConst, row.p);
  compiler.State.PushOperand(true, row.c);
  // The looked-up index is kept so that any change FoldOperation makes through its reference
  // argument can be detected.
  const int looked = compiler.IndexOfFunction(row.name);
  int function = looked;
  // The sentinel shows whether FoldOperation wrote the result; a fault must leave it at -12345.
  Extended result = -12345;
  if (row.expect == Expect::kFault) {
    EXPECT_THROW(compiler.FoldOperation(function, result), FloatingPointFault);
    EXPECT_EQ(result, -12345);
    return;
  }
  EXPECT_EQ(compiler.FoldOperation(function, result), ResultOf(row.expect));
  // None of these rows rename the function, unlike the power rewrites further down, which may.
  EXPECT_EQ(function, looked);
  if (row.expect != Expect::kNotFolded) {
    EXPECT_TRUE(IsNear(result, row.value, row.tolerance));
  }
}

// Short aliases keep each table row on one line.
constexpr Expect kTwo = Expect::kTwoOperand;
constexpr Expect kOne = Expect::kOneOperand;
constexpr Expect kNone = Expect::kNotFolded;
constexpr Expect kFault = Expect::kFault;

// Both operands are constant here, so each named operation folds to a two-operand result or
// faults.
TEST(Folding, TwoOperandTable) {
  const FoldCase cases[] = {
      {"@AND", true, 2, 0, kTwo, 0, kExact},
      {"@AND", true, 0.5L, -2, kTwo, 1, kExact},
      {"@OR", true, 0, 0, kTwo, 0, kExact},
      {"@OR", true, 0, 5, kTwo, 1, kExact},
      {"@XOR", true, 2, 0, kTwo, 1, kExact},
      {"@XOR", true, 0, -1, kTwo, 1, kExact},
      {"@XOR", true, 2, 3, kTwo, 0, kExact},
      {"@XOR", true, 0, 0, kTwo, 0, kExact},
      {"@TCMSYS_BOOLEANEQ", true, 3, 3, kTwo, 1, kExact},
      {"@TCMSYS_BOOLEANEQ", true, 3, 4, kTwo, 0, kExact},
      {"@TCMSYS_BOOLEANNE", true, 3, 4, kTwo, 1, kExact},
      {"@TCMSYS_BOOLEANNE", true, 3, 3, kTwo, 0, kExact},
      {"@TCMSYS_BOOLEANLT", true, 3, 5, kTwo, 1, kExact},
      {"@TCMSYS_BOOLEANLT", true, 3, 3, kTwo, 0, kExact},
      {"@TCMSYS_BOOLEANGT", true, 5, 3, kTwo, 1, kExact},
      {"@TCMSYS_BOOLEANGT", true, 3, 3, kTwo, 0, kExact},
      {"@TCMSYS_BOOLEANLE", true, 3, 3, kTwo, 1, kExact},
      {"@TCMSYS_BOOLEANLE", true, 4, 3, kTwo, 0, kExact},
      {"@TCMSYS_BOOLEANGE", true, 3, 4, kTwo, 0, kExact},
      {"@TCMSYS_BOOLEANGE", true, 4, 4, kTwo, 1, kExact},
      {"@TCMSYS_BOOLEANLT", true, -kInf, kInf, kTwo, 1, kExact},
      {"@ADD", true, 1.5L, 2.25L, kTwo, 3.75L, kExact},
      {"@ADD", true, kInf, -kInf, kFault, 0, kExact},
      {"@ADD", true, 1e4932L, 1e4932L, kFault, 0, kExact},
      {"@SUB", true, 7, 2, kTwo, 5, kExact},
      {"@SUB", true, kInf, kInf, kFault, 0, kExact},  // 1/0-1/0
      {"@MUL", true, 2.5L, -4, kTwo, -10, kExact},
      {"@MUL", true, 0, kInf, kFault, 0, kExact},
      {"@MUL", true, 1e4000L, 1e4000L, kFault, 0, kExact},
      {"@MUL", true, 1e-4000L, 1e-4000L, kTwo, 0, kExact},  // underflow is no fault
      {"@MUL", true, 1e-4940L, 2, kTwo, 2e-4940L, 1e-3L},  // denormal operand
      {"@DIV", true, 1, 3, kTwo, 1.0L / 3, kExact},
      {"@DIV", true, 1, 0, kTwo, kInf, kExact},
      {"@DIV", true, 0, 0, kFault, 0, kExact},  // 0/0 has no sign to give an infinity
      {"@DIV", true, -1, 0, kTwo, -kInf, kExact},
      {"@DIV", true, 1e4000L, 1e-4000L, kFault, 0, kExact},
      {"@DIVE", true, 7, 2, kTwo, 3, kExact},
      {"@DIVE", true, -7, 2, kTwo, -3, kExact},
      {"@DIVE", true, 7, 0, kTwo, kInf, kExact},
      {"@DIVE", true, -7, 0, kTwo, -kInf, kExact},
      {"@DIVE", true, 0, 0, kFault, 0, kExact},
      {"@DIVE", true, 1e30L, 1, kFault, 0, kExact},  // quotient beyond 64-bit integers
      {"@MOD", true, 7, 2, kTwo, 1, kExact},
      {"@MOD", true, -7, 2, kTwo, -1, kExact},
      {"@MOD", true, 7, -2, kTwo, 1, kExact},
      {"@MOD", true, 3.5L, 2, kTwo, 1.5L, kExact},
      {"@MOD", true, 1, 0, kFault, 0, kExact},
      {"@MOD", true, 0, 0, kFault, 0, kExact},
      // Quotients beyond 2^63 need several partial reductions; 1e30L is 10^30 + 24696061952.
      {"@MOD", true, 1e30L, 7, kTwo, 3, kExact},
      {"@MOD", true, -1e30L, 7, kTwo, -3, kExact},
      {"@MOD", true, 0x1p100L, 7, kTwo, 2, kExact},
      {"@MOD", true, 0x1p16000L, 3, kTwo, 1, kExact},  // 4^8000 mod 3, in some 250 passes
      {"@MOD", true, 5, kInf, kTwo, 5, kExact},
      {"@MOD", true, kInf, 2, kFault, 0, kExact},
      {"@POWER", true, 2, 3, kTwo, 8, kExact},
      {"@POWER", true, 8, 2, kTwo, 64, kExact},  // 2^3^2
      {"@POWER", true, 2, -1, kTwo, 0.5L, kExact},
      {"@POWER", true, -2, 3, kTwo, -8, kExact},
      {"@POWER", true, 10, -2, kTwo, 1.0L / 100, kExact},
      {"@POWER", true, 0, 0, kTwo, 1, kExact},
      {"@POWER", true, -3, 0, kTwo, 1, kExact},
      {"@POWER", true, 0, 0.5L, kTwo, 0, kExact},
      {"@POWER", true, 2, 0.5L, kTwo, std::sqrt(2.0L), kClose},
      {"@POWER", true, 4, 0.5L, kTwo, 2, kClose},
      {"@POWER", true, 1, 1e10L, kTwo, 1, kExact},  // integral beyond 32 bits: exp(e ln b)
      {"@POWER", true, -8, 1.0L / 3, kFault, 0, kExact},
      {"@POWER", true, 0, -1, kFault, 0, kExact},
      {"@POWER", true, 0, -0.5L, kFault, 0, kExact},
      {"@POWER", true, 2, 2147483647, kFault, 0, kExact},  // overflow
      {"@POWER", true, 2, 1e10L, kFault, 0, kExact},
      {"@INTPOWER", true, 2, 2.5L, kTwo, 4, kExact},
      {"@INTPOWER", true, 2, -3, kTwo, 0.125L, kExact},
      {"@INTPOWER", true, 3, 3.7L, kTwo, 81, kExact},
      {"@INTPOWER", true, -8, 0.5L, kTwo, 1, kExact},
      {"@INTPOWER", true, 0, 0, kTwo, 1, kExact},
      {"@INTPOWER", true, 1, -2147483648.0L, kTwo, 1, kExact},
      {"@INTPOWER", true, -1, 2147483647, kTwo, -1, kExact},
      {"@INTPOWER", true, 0, -1, kFault, 0, kExact},
      // An exponent beyond 32 bits fails instead of using its low 32 bits.
      {"@INTPOWER", true, 1, 3e9L, kFault, 0, kExact},
      {"@INTPOWER", true, 1, 2147483648.0L, kFault, 0, kExact},
      {"@INTPOWER", true, 2, 1e30L, kFault, 0, kExact},
      {"@MAX", true, 2, 7, kTwo, 7, kExact},
      {"@MAX", true, 7, 2, kTwo, 7, kExact},
      {"@MIN", true, -8, 0.5L, kTwo, -8, kExact},
      {"@MIN", true, 0.5L, -8, kTwo, -8, kExact},
      {"@HYPOT", true, 3, 4, kTwo, 5, kExact},
      {"@HYPOT", true, 1e3000L, 1, kFault, 0, kExact},
      {"@SQRADD", true, 3, 4, kTwo, 25, kExact},
      {"@ARCTAN2", true, 1, 0, kTwo, kPi / 2, kClose},
      {"@ARCTAN2", true, 0, -1, kTwo, kPi, kClose},
      {"@ARCTAN2", true, 2, -3, kTwo, std::atan2(2.0L, -3.0L), kClose},
      {"@ARCTG2", true, -1, -1, kTwo, -3 * kPi / 4, kClose},
  };
  // Rows run in table order, each through CheckFold with its own scoped trace.
  for (const FoldCase& row : cases) CheckFold(row);
}

// The left operand is pushed as not constant with value 0, so only c, on top, feeds each function.
TEST(Folding, OneOperandTable) {
  const FoldCase cases[] = {
      {"@NOT", false, 0, 0, kOne, 1, kExact},
      {"@NOT", false, 0, 5, kOne, 0, kExact},
      {"@BRACKET", false, 0, 3, kOne, 3, kExact},
      {"@SQR", false, 0, -2.5L, kOne, 6.25L, kExact},
      {"@SQR3", false, 0, -2.5L, kOne, -15.625L, kExact},
      {"@SQR4", false, 0, -2.5L, kOne, 39.0625L, kExact},
      {"@SQRT", false, 0, 2, kOne, std::sqrt(2.0L), kExact},
      {"@SQRT", false, 0, -1, kFault, 0, kExact},
      {"@REV", false, 0, -0.5L, kOne, -2, kExact},
      {"@REV", false, 0, 0, kOne, kInf, kExact},
      {"@SIN", false, 0, 0.5L, kOne, std::sin(0.5L), kClose},
      {"@SIN", false, 0, 1e30L, kFault, 0, kExact},  // beyond the reduction of fsin
      {"@COS", false, 0, 0.5L, kOne, std::cos(0.5L), kClose},
      {"@COS", false, 0, kInf, kFault, 0, kExact},
      {"@TAN", false, 0, 0.5L, kOne, std::tan(0.5L), kClose},
      {"@TG", false, 0, 1, kOne, std::tan(1.0L), kClose},
      {"@TAN", false, 0, 1e19L, kFault, 0, kExact},
      {"@ARCSIN", false, 0, 0.5L, kOne, std::asin(0.5L), kClose},
      {"@ARCSIN", false, 0, 1, kOne, kPi / 2, kClose},
      {"@ARCSIN", false, 0, 2, kFault, 0, kExact},
      {"@ARCCOS", false, 0, -1, kOne, kPi, kClose},
      {"@ARCCOS", false, 0, 0.5L, kOne, std::acos(0.5L), kClose},
      {"@ARCTAN", false, 0, 1, kOne, kPi / 4, kClose},
      {"@ARCTG", false, 0, -0.5L, kOne, std::atan(-0.5L), kClose},
      {"@SEC", false, 0, 1, kOne, 1 / std::cos(1.0L), kClose},
      {"@CSC", false, 0, 1, kOne, 1 / std::sin(1.0L), kClose},
      {"@CSC", false, 0, 0, kFault, 0, kExact},
      {"@CTG", false, 0, 1, kOne, 1 / std::tan(1.0L), kClose},
      {"@COT", false, 0, 0.5L, kOne, 1 / std::tan(0.5L), kClose},
      {"@CTG", false, 0, 0, kFault, 0, kExact},
      {"@ARCSEC", false, 0, 2, kOne, std::acos(0.5L), kClose},
      {"@ARCSEC", false, 0, 0.5L, kFault, 0, kExact},
      {"@ARCCSC", false, 0, 2, kOne, std::asin(0.5L), kClose},
      {"@ARCCSC", false, 0, 0, kFault, 0, kExact},
      {"@ARCCTG", false, 0, -1, kOne, -kPi / 4, kClose},
      {"@ARCCOT", false, 0, 2, kOne, std::atan(0.5L), kClose},
      {"@ARCCTG", false, 0, 0, kFault, 0, kExact},
      {"@LN", false, 0, 2, kOne, std::log(2.0L), kClose},
      {"@LN", false, 0, std::numbers::e_v<Extended>, kOne, 1, kClose},
      {"@LN", false, 0, 0, kFault, 0, kExact},
      {"@LN", false, 0, -1, kFault, 0, kExact},
      {"@LOG", false, 0, 1000, kOne, 3, kClose},
      {"@LOG10", false, 0, 2, kOne, std::log10(2.0L), kClose},
      {"@LOG2", false, 0, 0.5L, kOne, -1, kExact},
      {"@LOG2", false, 0, 10, kOne, std::log2(10.0L), kClose},
      {"@ABS", false, 0, -2.5L, kOne, 2.5L, kExact},
      {"@FLOOR", false, 0, 2.5L, kOne, 2, kExact},
      {"@FLOOR", false, 0, -2.5L, kOne, -3, kExact},
      {"@INT", false, 0, 2.5L, kOne, 2, kExact},
      {"@INT", false, 0, -2.5L, kOne, -3, kExact},
      {"@FLOOR", false, 0, -7, kOne, -7, kExact},
      {"@FLOOR", false, 0, 1e30L, kFault, 0, kExact},
      {"@TRUNC", false, 0, 2.5L, kOne, 2, kExact},
      {"@TRUNC", false, 0, -2.5L, kOne, -2, kExact},
      {"@TRUNC", false, 0, kInf, kFault, 0, kExact},
      {"@ROUND", false, 0, 2.5L, kOne, 2, kExact},
      {"@ROUND", false, 0, -2.5L, kOne, -2, kExact},
      {"@ROUND", false, 0, 3.5L, kOne, 4, kExact},
      {"@ROUND", false, 0, 9e18L, kOne, 9e18L, kExact},
      {"@ROUND", false, 0, 1e19L, kFault, 0, kExact},
      {"@CEIL", false, 0, 2.5L, kOne, 3, kExact},
      {"@CEIL", false, 0, -2.5L, kOne, -2, kExact},
      {"@CEIL", false, 0, 2.1L, kOne, 3, kExact},
      {"@CEIL", false, 0, 3e9L, kOne, 3e9L, kExact},  // the true ceiling, not cut to 32 bits
      {"@CEIL", false, 0, 3e9L + 0.5L, kOne, 3e9L + 1, kExact},
      {"@SGN", false, 0, 0, kOne, 0, kExact},
      {"@SGN", false, 0, -0.5L, kOne, -1, kExact},
      {"@SGN", false, 0, 3, kOne, 1, kExact},
      {"@EXP", false, 0, 1, kOne, std::numbers::e_v<Extended>, kClose},
      {"@EXP", false, 0, -2.5L, kOne, std::exp(-2.5L), kClose},
      {"@EXP", false, 0, 0, kOne, 1, kExact},
      {"@EXP", false, 0, -20000, kOne, 0, kExact},  // underflow is no fault
      // x log2 e overflowed from about -8e4931 on: exp(-1e4932) failed instead of giving 0.
      {"@EXP", false, 0, -1e4932L, kOne, 0, kExact},
      {"@EXP", false, 0, -kInf, kOne, 0, kExact},
      {"@EXP", false, 0, 20000, kFault, 0, kExact},
      {"@SINH", false, 0, 1, kOne, std::sinh(1.0L), kClose},
      {"@SINH", false, 0, 1e-17L, kOne, 0, kExact},
      {"@SINH", false, 0, 12000, kFault, 0, kExact},
      {"@COSH", false, 0, -1, kOne, std::cosh(1.0L), kClose},
      {"@COSH", false, 0, 1e-17L, kOne, 1, kExact},
      {"@TANH", false, 0, 0.5L, kOne, std::tanh(0.5L), kClose},
      {"@TGH", false, 0, -1e-17L, kOne, 0, kExact},
      {"@ARCSINH", false, 0, 1, kOne, std::asinh(1.0L), kClose},
      {"@ARCSINH", false, 0, 0, kOne, 0, kExact},
      {"@ARCSINH", false, 0, -1, kOne, std::asinh(-1.0L), kClose},
      // The textbook formula cancels to ln(0) here.
      {"@ARCSINH", false, 0, -1e10L, kOne, std::asinh(-1e10L), kClose},
      {"@ARCCOSH", false, 0, 2, kOne, std::acosh(2.0L), kClose},
      {"@ARCCOSH", false, 0, 1, kOne, 0, kExact},
      {"@ARCCOSH", false, 0, 0.5L, kFault, 0, kExact},
      {"@ARCCOSH", false, 0, -1, kFault, 0, kExact},
      {"@ARCTANH", false, 0, 0.5L, kOne, std::atanh(0.5L), kClose},
      {"@ARCTANH", false, 0, 1, kOne, kInf, kExact},
      {"@ARCTANH", false, 0, -1, kOne, -kInf, kExact},
      {"@ARCTANH", false, 0, 2, kFault, 0, kExact},
      {"@ARCTGH", false, 0, -0.5L, kOne, std::atanh(-0.5L), kClose},
      {"@SECH", false, 0, 1, kOne, 1 / std::cosh(1.0L), kClose},
      {"@CSCH", false, 0, 1, kOne, 1 / std::sinh(1.0L), kClose},
      {"@CSCH", false, 0, 0, kFault, 0, kExact},
      {"@CTGH", false, 0, 1, kOne, 1 / std::tanh(1.0L), kClose},
      {"@COTH", false, 0, 0, kFault, 0, kExact},
      {"@ARCSECH", false, 0, 0.5L, kOne, std::acosh(2.0L), kClose},
      {"@ASECH", false, 0, 0.5L, kOne, std::acosh(2.0L), kClose},
      {"@ASECH", false, 0, 2, kFault, 0, kExact},
      {"@ARCCSCH", false, 0, 2, kOne, std::asinh(0.5L), kClose},
      {"@ACSCH", false, 0, -2, kOne, std::asinh(-0.5L), kClose},
      {"@ARCCOTH", false, 0, 2, kOne, std::atanh(0.5L), kClose},
      {"@ACOTH", false, 0, 1, kOne, kInf, kExact},
      {"@ACOTH", false, 0, 0, kFault, 0, kExact},
  };
  for (const FoldCase& row : cases) CheckFold(row);
}

// Which table applies depends on the name and on whether the left operand is constant.
TEST(Folding, TableChoice) {
  // A constant left operand does not stop a one-operand fold, a non-constant left one blocks every
  // two-operand fold, and the random and system names never fold even when both operands are
  // constant.
  const FoldCase cases[] = {
      {"@SIN", true, 5, 0, kOne, 0, kExact},      // the operand below does not matter
      {"@BRACKET", true, 5, 3, kOne, 3, kExact},  // a bracketed constant
      {"@ADD", false, 0, 3, kNone, 0, kExact},    // a two-operand name needs both
      {"@MUL", false, 0, 3, kNone, 0, kExact},
      {"@POWER", false, 0, 0.5L, kNone, 0, kExact},
      {"@RND", false, 0, 1, kNone, 0, kExact},
      {"@RAND", true, 2, 1, kNone, 0, kExact},
      {"@RANDOM", false, 0, 1, kNone, 0, kExact},
      {"@TCMSYS_IF_0", true, 1, 2, kNone, 0, kExact},
      {"@TCMSYS_IF_1", true, 1, 2, kNone, 0, kExact},
      {"@TCMSYS_FLD_VALUE", false, 0, 64, kNone, 0, kExact},
      {"@TCMSYS_FSTP_VALUE", true, 64, 1, kNone, 0, kExact},
      {"@TCMSYS_FF_0", true, 0, 1, kNone, 0, kExact},
      {"@TCMSYS_FF_1", true, 0, 1, kNone, 0, kExact},
      {"@TCMSYS_FF_2", true, 0, 1, kNone, 0, kExact},
  };
  for (const FoldCase& row : cases) CheckFold(row);
}

// A fold sets its own control word: rounding to nearest whatever the caller's mode.
TEST(Folding, RoundsToNearestUnderAnyCallerMode) {
  // Computed before the mode changes, so it holds the round-to-nearest value of 1/3.
  const Extended third = 1.0L / 3;
  // Under upward rounding 1/3 would come out one unit in the last place higher, so an exact match
  // proves the fold used its own rounding.
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  TCompile compiler;
  // The result of SetText is not checked here, unlike in CheckFold.
  compiler.SetText("", "", false);
  compiler.State.PushOperand(true, 1);
  compiler.State.PushOperand(true, 3);
  int function = compiler.IndexOfFunction("@DIV");
  Extended result = 0;
  const FoldResult folded = compiler.FoldOperation(function, result);
  // Read before restoring, so this records the mode the fold left behind rather than the test's
  // own.
  const int mode = std::fegetround();
  // Restored before the expectations so later tests do not run under upward rounding.
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(folded, FoldResult::kTwoOperand);
  EXPECT_TRUE(IsNear(result, third, kExact));
  EXPECT_EQ(mode, FE_UPWARD);
}

// Regression guard: a failing fold must not leave its exception flag pending, or a caller that
// runs with the faults unmasked would trap at its next x87 instruction.
TEST(Folding, FailedFoldLeavesNoPendingException) {
  // Failing and succeeding folds are mixed, so neither path may leave a flag pending.
  const FoldCase cases[] = {
      {"@MOD", true, 1, 0, kFault, 0, kExact},
      {"@LN", false, 0, -1, kFault, 0, kExact},
      {"@MUL", true, 1e4000L, 1e4000L, kFault, 0, kExact},
      {"@MUL", true, 1e-4000L, 1e-4000L, kTwo, 0, kExact},
      {"@DIV", true, 1, 0, kTwo, kInf, kExact},
  };
  // These exceptions are unmasked before any fold, so a flag left pending would trap at the next
  // x87 instruction.
  feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  for (const FoldCase& row : cases) CheckFold(row);
  // Volatile forces the addition to happen at run time on the FPU instead of being computed by the
  // compiler.
  volatile Extended probe = 1;
  probe = probe + 1;  // traps here if a flag was left pending
  // Read before masking again, to check the fold restored exactly the caller's mask.
  const int unmasked = fegetexcept();
  // Masks everything again so the remaining tests run with the default environment.
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(probe, 2);
  EXPECT_EQ(unmasked, FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

// A fold that succeeds raises the precision or underflow flag; a caller that unmasks those
// exceptions must not trap at its next x87 instruction either.
TEST(Folding, SucceedingFoldLeavesNoFlagTheCallerUnmasks) {
  // The operation is named last, so each row reads as p, c, operation.
  struct Row {
    Extended p, c;
    const char* operation;
  };
  // 1/3 is inexact; 1e-4000 squared, about 1e-8000, lies below even the denormal range and flushes
  // to 0, raising underflow and inexact.
  const Row rows[] = {{1, 3, "@DIV"}, {1e-4000L, 1e-4000L, "@MUL"}};
  for (const Row& row : rows) {
    TCompile compiler;
    ASSERT_TRUE(compiler.SetText("", "", false));
    compiler.State.PushOperand(true, row.p);
    compiler.State.PushOperand(true, row.c);
    int function = compiler.IndexOfFunction(row.operation);
    Extended result = -1;
    // A flag raised before would trap at once: the test's own arithmetic may have left one.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Only precision and underflow are unmasked here, the flags a successful fold can raise.
    feenableexcept(FE_INEXACT | FE_UNDERFLOW);
    const FoldResult folded = compiler.FoldOperation(function, result);
    volatile Extended probe = 1;
    probe = probe + 1;  // traps here if a flag was left pending
    const int unmasked = fegetexcept();
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(folded, FoldResult::kTwoOperand) << row.operation;
    EXPECT_EQ(probe, 2) << row.operation;
    // The mask must come back unchanged: the fold may change the control word only for its own
    // duration.
    EXPECT_EQ(unmasked, FE_INEXACT | FE_UNDERFLOW) << row.operation;
  }
}

// ---- Power rewrites: base not constant, exponent a constant ----

enum class Base { kSingleLoad, kSum };
// The shape of the code after the rewrite: every case keeps the same bytes, and only the last
// fixup shows whether the exponent load still points at the exponent, at a new constant 0, or at
// the base.
enum class Code { kUnchanged, kExponentZero, kExponentIsBase };

// One power fold with a non-constant base and a constant exponent, with the function name and code
// shape expected afterwards.
struct RewriteCase {
  const char* name;
  Base base;
  Extended exponent;
  // kTwoOperand rows are exponent 0 folded to 1; other rows leave the result unwritten.
  Expect expect;  // kTwoOperand (result 1), kNotFolded or kFault
  const char* nameAfter;
  Code code;
};

// The code as the dispatcher leaves it before the power is reduced: the prologue, the base's
// loads, then the push and load of the exponent constant.
struct PowerCode {
  // Registers X, A and B as parameters, then emits the prologue, the base and the exponent load,
  // and mirrors them on the operand stack in the same order.
  explicit PowerCode(Base base, Extended exponent) {
    compiler.SetText("", "", false);
    compiler.Params.Add("X");
    compiler.Params.Add("A");
    compiler.Params.Add("B");
    compiler.Code.EmitPrologue();
    if (base == Base::kSingleLoad) {
      Load("&X");
      fixups = {"&X"};
      // Address bytes are emitted as zeros, so this text does not depend on which parameter a load
      // refers to; the fixups record that.
      hex = "b900000000ba00000000b800000000db28";
    } else {
      // a+b, the addition in the peephole's form.
      Load("&A");
      // B is loaded without a push before it, as the peephole form of a+b does, so Load, which
      // might push, is bypassed.
      compiler.Code.EmitLoad(compiler.Params.IndexOf("&B"));
      testing::EmitHex(compiler, "dec1");
      // Keeps the load count in step with the two loads emitted, so the exponent load that follows
      // gets its push.
      compiler.State.CountLoad();
      fixups = {"&A", "&B"};
      hex = "b900000000ba00000000b800000000db28b800000000db28dec1";
    }
    // The exponent is registered as a constant and its parameter name is kept, so the expected
    // last fixup can be named later.
    exponentName = compiler.ParamName(compiler.AddConstant(exponent));
    Load(exponentName);
    hex += "db3983c110b800000000db28";
    // A load ends with "B8", four address bytes and "db28", seven bytes in all, so Length minus 6
    // is the first address byte of the exponent load, where its fixup sits.
    exponentPosition = compiler.Code.Length() - 6;
    // The base is pushed as not constant and the exponent as constant on top, matching the emitted
    // loads.
    compiler.State.PushOperand(false, 0);
    compiler.State.PushOperand(true, exponent);
  }

  // An operand load: "B8", the fixup, four address bytes and "db28", after a push of the current
  // value unless it is the first load.
  void Load(const std::string& name) {
    // CountLoad reports whether a load came before; the first value needs no push.
    if (compiler.State.CountLoad()) compiler.Code.EmitPush();
    compiler.Code.EmitLoad(compiler.Params.IndexOf(name));
  }

  // Lowercase, two digits per byte, so it compares directly with the hex built in the constructor.
  std::string CodeHex() const {
    std::string text;
    char pair[3];
    for (int i = 0; i < compiler.Code.Length(); ++i) {
      std::snprintf(pair, sizeof pair, "%02x", compiler.Code[i]);
      text += pair;
    }
    return text;
  }

  // Each PowerCode owns its compiler, and the test works on it through a reference.
  TCompile compiler;
  std::string hex;                   // the code expected before and after the rewrite
  std::vector<std::string> fixups;   // names of the base's fixups
  std::string exponentName;
  // Byte offset of the exponent load's address field; the rewrite must keep its last fixup there.
  int exponentPosition = 0;
};

TEST(Folding, PowerRewrites) {
  // A single-load base squared becomes a multiplication reusing the base load, while a+b squared
  // becomes INTPOWER. A sum base with exponent 0 is not folded to 1, and exponent 1 becomes an
  // addition of a new constant 0 for either base.
  const RewriteCase cases[] = {
      {"@POWER", Base::kSingleLoad, 0, kTwo, "@POWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, -0.0L, kTwo, "@POWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, 1, kNone, "@ADD", Code::kExponentZero},
      {"@POWER", Base::kSingleLoad, 2, kNone, "@MUL", Code::kExponentIsBase},
      {"@POWER", Base::kSingleLoad, 3, kNone, "@INTPOWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, -1, kNone, "@INTPOWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, -2, kNone, "@INTPOWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, 2147483646, kNone, "@INTPOWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, 2147483647, kNone, "@POWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, -2147483647, kNone, "@POWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, 0.5L, kNone, "@POWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, 1e10L, kNone, "@POWER", Code::kUnchanged},
      {"@POWER", Base::kSingleLoad, 1e30L, kFault, "@POWER", Code::kUnchanged},
      {"@POWER", Base::kSum, 2, kNone, "@INTPOWER", Code::kUnchanged},
      {"@POWER", Base::kSum, 0, kNone, "@INTPOWER", Code::kUnchanged},
      {"@POWER", Base::kSum, 1, kNone, "@ADD", Code::kExponentZero},
      {"@POWER", Base::kSum, 0.5L, kNone, "@POWER", Code::kUnchanged},
      {"@INTPOWER", Base::kSingleLoad, 0, kTwo, "@INTPOWER", Code::kUnchanged},
      {"@INTPOWER", Base::kSingleLoad, 2, kNone, "@MUL", Code::kExponentIsBase},
      {"@INTPOWER", Base::kSingleLoad, 2.5L, kNone, "@INTPOWER", Code::kUnchanged},
  };
  for (const RewriteCase& row : cases) {
    SCOPED_TRACE(std::string(row.name) + " base " + (row.base == Base::kSum ? "a+b" : "x") +
                 " exponent " + Show(row.exponent));
    // A new PowerCode per row, so each rewrite starts from the unreduced code.
    PowerCode code(row.base, row.exponent);
    TCompile& compiler = code.compiler;
    // Copied because each case appends its own expected last fixup.
    std::vector<std::string> fixups = code.fixups;
    const std::string& exponentName = code.exponentName;

    int function = compiler.IndexOfFunction(row.name);
    // The sentinel shows whether the fold wrote the result.
    Extended result = -12345;
    if (row.expect == kFault) {
      EXPECT_THROW(compiler.FoldOperation(function, result), FloatingPointFault);
    } else {
      EXPECT_EQ(compiler.FoldOperation(function, result), ResultOf(row.expect));
    }
    // Only folds of exponent 0 with a single-load base write 1; rewrites and faults leave the
    // sentinel.
    EXPECT_EQ(result, row.expect == kTwo ? 1 : -12345);
    // The name is read through the index after folding, since a rewrite may change the function in
    // place or move the index to another entry.
    EXPECT_EQ(compiler.Functions[function].Name, row.nameAfter);

    switch (row.code) {
      case Code::kUnchanged: fixups.push_back(exponentName); break;
      case Code::kExponentIsBase: fixups.push_back("&X"); break;
      case Code::kExponentZero: {
        // A zero exponent needs a new fixup, so at least one must exist before the last one is
        // read.
        ASSERT_GT(compiler.Code.ParamFixupCount(), 0);
        const std::string zeroName =
            compiler.ParamName(compiler.Code.ParamFixupSlot(compiler.Code.ParamFixupCount() - 1));
        // The zero must be a new constant, not the exponent's slot reused; for exponent 1 the two
        // would differ in value anyway.
        EXPECT_NE(zeroName, exponentName);
        const int index = compiler.Params.IndexOfConstant(zeroName);
        ASSERT_GE(index, 0);
        EXPECT_EQ(compiler.Params.Value(index), 0);
        // The top operand becomes the constant 0, so the addition that follows sees a constant
        // right operand, matching the load now in the code.
        EXPECT_TRUE(compiler.State.Current().IsConst);
        EXPECT_EQ(compiler.State.Current().Value, 0);
        fixups.push_back(zeroName);
        break;
      }
    }
    // The bytes match the unreduced code in every case: a rewrite only retargets the fixup of the
    // exponent load.
    EXPECT_EQ(code.CodeHex(), code.hex);
    // The fixup count must be unchanged: the base's fixups plus one for the exponent load.
    ASSERT_EQ(compiler.Code.ParamFixupCount(), static_cast<int>(fixups.size()));
    for (int i = 0; i < compiler.Code.ParamFixupCount(); ++i) {
      EXPECT_EQ(compiler.ParamName(compiler.Code.ParamFixupSlot(i)), fixups[i]) << "fixup " << i;
    }
    // The last fixup must still sit at the exponent load's address bytes, whatever slot it now
    // names.
    EXPECT_EQ(compiler.Code.ParamFixupPosition(compiler.Code.ParamFixupCount() - 1),
              code.exponentPosition);
  }
}

}  // namespace
}  // namespace kestrum
