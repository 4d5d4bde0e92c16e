// Compile-time constant folding: an operation whose operands are known constants is computed
// while compiling, and a power with a constant integral exponent over a base that is not
// constant is rewritten into a cheaper operation.
#include <array>
#include <cmath>
#include <limits>

#include "compiler/front/compiler.h"
#include "compiler/translate/fold_math.h"

namespace kestrum {
namespace {

using enum Operation;

struct FoldRow {
  Operation operation;
  FoldFunction compute;
};

constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

// p / c, and for c = 0 the infinity of p's side. 0 / 0 has no side: the division runs and
// raises invalid operation, so the fold fails.
Extended DivideOrInfinity(Extended p, Extended c) {
  if (c != 0 || p == 0) return p / c;
  return p > 0 ? kInfinity : -kInfinity;
}

// Operations of the left operand p and the right operand c.
constexpr std::array<FoldRow, 22> kTwoOperandFolds = {{
    {kAnd, [](Extended p, Extended c) -> Extended { return p != 0 && c != 0; }},
    {kOr, [](Extended p, Extended c) -> Extended { return p != 0 || c != 0; }},
    {kXor, [](Extended p, Extended c) -> Extended { return (p != 0) != (c != 0); }},
    {kEqual, [](Extended p, Extended c) -> Extended { return p == c; }},
    {kNotEqual, [](Extended p, Extended c) -> Extended { return p != c; }},
    {kLess, [](Extended p, Extended c) -> Extended { return p < c; }},
    {kGreater, [](Extended p, Extended c) -> Extended { return p > c; }},
    {kLessEqual, [](Extended p, Extended c) -> Extended { return p <= c; }},
    {kGreaterEqual, [](Extended p, Extended c) -> Extended { return p >= c; }},
    {kAdd, [](Extended p, Extended c) { return p + c; }},
    {kSub, [](Extended p, Extended c) { return p - c; }},
    {kMul, [](Extended p, Extended c) { return p * c; }},
    {kDiv, DivideOrInfinity},
    {kDivE,
     [](Extended p, Extended c) -> Extended {
       if (c == 0) return DivideOrInfinity(p, c);
       return static_cast<Extended>(TruncateToInt64(p / c));
     }},
    // No test for c = 0: fprem raises the fault.
    {kMod, CalcRemainder},
    {kPower, CalcPower},
    {kIntPower, [](Extended p, Extended c) { return CalcIntegerPower(p, RoundToExponent(c)); }},
    {kMax, [](Extended p, Extended c) { return p > c ? p : c; }},
    {kMin, [](Extended p, Extended c) { return p < c ? p : c; }},
    {kHypot, [](Extended p, Extended c) { return CalcSqrt(p * p + c * c); }},
    {kSqrAdd, [](Extended p, Extended c) { return p * p + c * c; }},
    {kArcTan2, CalcArcTan2},
}};

// Functions of the one operand c.
constexpr std::array<FoldRow, 41> kOneOperandFolds = {{
    {kNot, [](Extended, Extended c) -> Extended { return c == 0; }},
    {kBracket, [](Extended, Extended c) { return c; }},
    {kSqr, [](Extended, Extended c) { return c * c; }},
    {kSqr3, [](Extended, Extended c) { return (c * c) * c; }},
    {kSqr4, [](Extended, Extended c) { return (c * c) * (c * c); }},
    {kSqrt, [](Extended, Extended c) { return CalcSqrt(c); }},
    {kRev, [](Extended, Extended c) { return DivideOrInfinity(1, c); }},
    {kSin, [](Extended, Extended c) { return CalcSin(c); }},
    {kCos, [](Extended, Extended c) { return CalcCos(c); }},
    {kTan, [](Extended, Extended c) { return CalcTan(c); }},
    {kArcSin, [](Extended, Extended c) { return CalcArcSin(c); }},
    {kArcCos, [](Extended, Extended c) { return CalcArcCos(c); }},
    {kArcTan, [](Extended, Extended c) { return CalcArcTan2(c, 1); }},
    {kSec, [](Extended, Extended c) { return 1 / CalcCos(c); }},
    {kCsc, [](Extended, Extended c) { return 1 / CalcSin(c); }},
    {kCtg, [](Extended, Extended c) { return 1 / CalcTan(c); }},
    {kArcSec, [](Extended, Extended c) { return CalcArcCos(1 / c); }},
    {kArcCsc, [](Extended, Extended c) { return CalcArcSin(1 / c); }},
    {kArcCtg, [](Extended, Extended c) { return CalcArcTan2(1 / c, 1); }},
    {kLn, [](Extended, Extended c) { return CalcLn(c); }},
    {kLog, [](Extended, Extended c) { return CalcLog10(c); }},
    {kLog2, [](Extended, Extended c) { return CalcLog2(c); }},
    {kAbs, [](Extended, Extended c) { return std::fabs(c); }},
    {kFloor,
     [](Extended, Extended c) {
       const Extended t = static_cast<Extended>(TruncateToInt64(c));
       return c - t < 0 ? t - 1 : t;
     }},
    {kTrunc, [](Extended, Extended c) { return static_cast<Extended>(TruncateToInt64(c)); }},
    {kRound, [](Extended, Extended c) { return static_cast<Extended>(RoundToInt64(c)); }},
    // The true ceiling, in 64 bits like the other roundings.
    {kCeil,
     [](Extended, Extended c) {
       const Extended t = static_cast<Extended>(TruncateToInt64(c));
       return c - t > 0 ? t + 1 : t;
     }},
    {kSgn, [](Extended, Extended c) -> Extended { return c > 0 ? 1 : (c < 0 ? -1 : 0); }},
    {kExp, [](Extended, Extended c) { return CalcExp(c); }},
    {kSinH, [](Extended, Extended c) { return CalcSinH(c); }},
    {kCosH, [](Extended, Extended c) { return CalcCosH(c); }},
    {kTanH, [](Extended, Extended c) { return CalcTanH(c); }},
    {kArcSinH, [](Extended, Extended c) { return CalcArcSinH(c); }},
    {kArcCosH, [](Extended, Extended c) { return CalcArcCosH(c); }},
    {kArcTanH, [](Extended, Extended c) { return CalcArcTanH(c); }},
    {kSecH, [](Extended, Extended c) { return 1 / CalcCosH(c); }},
    {kCscH, [](Extended, Extended c) { return 1 / CalcSinH(c); }},
    {kCtgH, [](Extended, Extended c) { return 1 / CalcTanH(c); }},
    {kArcSecH, [](Extended, Extended c) { return CalcArcCosH(1 / c); }},
    {kArcCscH, [](Extended, Extended c) { return CalcArcSinH(1 / c); }},
    {kArcCotH, [](Extended, Extended c) { return CalcArcTanH(1 / c); }},
}};

// Operations that are never folded, whatever their operands.
constexpr std::array<Operation, 9> kNeverFolded = {
    kNone, kFldValue, kFstpValue, kIf0, kIf1, kRnd, kIntegralFrom, kIntegralTo, kIntegralSteps,
};

// Every operation appears in exactly one of the three lists.
constexpr bool ListsCoverEveryOperationOnce() {
  std::array<int, static_cast<int>(kCount)> seen{};
  for (const FoldRow& row : kTwoOperandFolds) ++seen[static_cast<int>(row.operation)];
  for (const FoldRow& row : kOneOperandFolds) ++seen[static_cast<int>(row.operation)];
  for (Operation operation : kNeverFolded) ++seen[static_cast<int>(operation)];
  for (int count : seen) {
    if (count != 1) return false;
  }
  return true;
}
static_assert(ListsCoverEveryOperationOnce());

template <std::size_t N>
const FoldRow* FindFold(const std::array<FoldRow, N>& rows, Operation operation) {
  for (const FoldRow& row : rows) {
    if (row.operation == operation) return &row;
  }
  return nullptr;
}

Operation OperationOf(const TCompile& compiler, int function) {
  return function < 0 ? kNone : compiler.Functions[function].Emitter;
}

// Exponents from this magnitude on keep the general power.
constexpr Extended kExponentLimit = 2147483647.0L;

// A power over a base that is not constant with a constant integral exponent n, |n| below
// 2147483647: n = 1 becomes base + 0, n = 2 over a single load becomes base * base, and every
// other n the integer power. Returns true for n = 0 over a single load, whose value is 1.
// Rounding the exponent faults beyond 64 bits; the code is changed only after it.
bool RewritePower(TCompile& compiler, int& function) {
  const Extended exponent = compiler.State.Current().Value;
  const Extended rounded = EvaluateChecked(
      [](Extended, Extended c) { return static_cast<Extended>(RoundToInt64(c)); }, 0, exponent);
  if (rounded != exponent || std::fabs(exponent) >= kExponentLimit) return false;
  // The base is one operand load right before the exponent's push and load.
  const bool singleLoad = compiler.Code.EndsWithTwoLoads();
  const auto n = static_cast<std::int32_t>(rounded);
  if (n == 0 && singleLoad) return true;
  if (n == 1) {
    function = compiler.IndexOfFunction("@ADD");
    compiler.State.SetCurrentValue(0);
    compiler.Code.RetractLoad(false);
    compiler.EmitLoadConstant(0);
  } else if (n == 2 && singleLoad) {
    function = compiler.IndexOfFunction("@MUL");
    compiler.Code.RepeatPreviousLoad();
  } else {
    function = compiler.IndexOfFunction("@INTPOWER");
  }
  return false;
}

}  // namespace

TCompile::FoldResult TCompile::FoldOperation(int& function, Extended& result) {
  Operation operation = OperationOf(*this, function);
  const OperandState& current = State.Current();
  const OperandState& previous = State.Previous();
  if (previous.IsConst) {
    if (const FoldRow* fold = FindFold(kTwoOperandFolds, operation)) {
      result = EvaluateChecked(fold->compute, previous.Value, current.Value);
      return FoldResult::kTwoOperand;
    }
  } else if (operation == kPower || operation == kIntPower) {
    if (RewritePower(*this, function)) {
      result = 1;
      return FoldResult::kTwoOperand;
    }
    operation = OperationOf(*this, function);  // the rewrite may have changed it
  }
  if (const FoldRow* fold = FindFold(kOneOperandFolds, operation)) {
    result = EvaluateChecked(fold->compute, 0, current.Value);
    return FoldResult::kOneOperand;
  }
  return FoldResult::kNone;
}

}  // namespace kestrum
