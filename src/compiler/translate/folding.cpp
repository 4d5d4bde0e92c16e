// Compile-time constant folding: an operation whose operands are known constants is computed
// while compiling, and a power with a constant integral exponent over a base that is not
// constant is rewritten into a cheaper operation.
#include <cmath>

#include "compiler/front/compiler.h"
#include "compiler/translate/fold_math.h"
#include "compiler/translate/operation_table.h"

namespace kestrum {
namespace {

using enum Operation;

// The fold rule of `operation` when it is of `kind`, or null.
const FoldRule* FindFold(FoldKind kind, Operation operation) {
  const FoldRule& rule = RowOf(operation).fold;
  return rule.kind == kind ? &rule : nullptr;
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
    if (const FoldRule* fold = FindFold(FoldKind::kTwoOperand, operation)) {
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
  if (const FoldRule* fold = FindFold(FoldKind::kOneOperand, operation)) {
    result = EvaluateChecked(fold->compute, 0, current.Value);
    return FoldResult::kOneOperand;
  }
  return FoldResult::kNone;
}

}  // namespace kestrum
