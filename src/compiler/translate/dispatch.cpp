#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/x87/code_bytes.h"

namespace kestrum {
namespace {


// How many run-time values an operation needs and how it changes their count.
struct ValueEffect {
  int needs;
  int change;
};

ValueEffect EffectOf(Operation operation, int argCount) {
  switch (operation) {
    case Operation::kIf0:
    case Operation::kIntegralFrom:
      return {2, 0};  // both operands stay where they are
    case Operation::kIf1:
    case Operation::kIntegralTo:
      return {3, -2};
    default:
      return argCount == 2 ? ValueEffect{2, -1} : ValueEffect{1, 0};
  }
}

// The nesting level written after an integral operator's base name ("@TCMSYS_FF_1_0002": 2).
int IntegralLevelOf(std::string_view name) {
  const std::string_view digits = name.size() > 13 ? name.substr(13, 4) : std::string_view();
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw std::invalid_argument("integral operator without its level");
  }
  return level;
}

}  // namespace

void TCompile::PushState(const OperandState& state) {
  StateStack.Store(StateCount, state);
  ++StateCount;
}

OperandState TCompile::PopState() {
  --StateCount;
  return StateStack[StateCount];
}

void TCompile::LoadOperand(std::string_view name) {
  if (LoadedOperands == 0) {
    LoadedOperands = 1;
  } else {
    ++LoadedOperands;
    EmitBytes(*this, kPushCurrent);
  }
  EmitBytes(*this, kMovEax);
  AddParamFixup(name);
  EmitBytes(*this, kAddressThenLoad);
  const int constant = IndexOfConstant(name);
  PushState(PrevState);
  PrevState = CurState;
  CurState.IsConst = constant >= 0;
  if (constant >= 0) CurState.Value = ParamValue(constant);
  // The value below the new one goes to the operand stack, which has room for kOperandSlots.
  if (++ValueCount > kOperandSlots + 1) ErrorCode = kErrExpression;
}

void TCompile::ReplaceWithConstant(int count, Extended value) {
  if (count == 1) {
    RetractLoad(LoadedOperands != 1);
    LoadedOperands -= 1;
  } else {
    RetractLoad(true);
    RetractLoad(LoadedOperands != 2);
    LoadedOperands -= 2;
    ValueCount -= 1;
  }
  if (LoadedOperands == 0) {
    LoadedOperands = 1;
  } else {
    ++LoadedOperands;
    EmitBytes(*this, kPushCurrent);
  }
  EmitLoadConstant(value);
  if (count == 2) PrevState = PopState();
  CurState = OperandState{true, value};
}

void TCompile::ReduceOperation(const std::string& token) {
  ReduceOperation(token, IndexOfFunction(token));
}

void TCompile::ReduceOperation(const std::string& token, int function) {
  try {
    std::string name = WithPrefix(UpperCase(token), '@');
    if (ReciprocalDivision && CurState.IsConst && !PrevState.IsConst && name == "@DIV") {
      name = "@MUL";
      function = IndexOfFunction(name);
      CurState.Value = CurState.Value != 0 ? 1 / CurState.Value
                                           : std::numeric_limits<Extended>::infinity();
      RetractLoad(false);
      EmitLoadConstant(CurState.Value);
    }
    const bool integral = IsIntegralName(name);
    if (FoldConstants && CurState.IsConst && !integral) {
      const Operation looked = function < 0 ? Operation::kNone : Functions[function].Emitter;
      Extended result = 0;
      const FoldResult folded = FoldOperation(name, looked, result);
      // Only a power can be renamed by folding.
      if (looked == Operation::kPower || looked == Operation::kIntPower) {
        function = IndexOfFunction(name);
      }
      switch (folded) {
        case FoldResult::kOneOperand:
          ReplaceWithConstant(1, result);
          return;
        case FoldResult::kTwoOperand:
          ReplaceWithConstant(2, result);
          return;
        case FoldResult::kNone:
          break;
      }
    }
    if (function < 0) throw std::invalid_argument("no such operation");
    const Operation operation = Functions[function].Emitter;
    // Compiled code addresses only its own object: the two raw memory operations would read and
    // write wherever the expression points, so no expression may use them.
    if (operation == Operation::kFldValue || operation == Operation::kFstpValue) {
      throw std::invalid_argument("raw memory access");
    }
    const int level = integral ? IntegralLevelOf(name) : 0;
    const ValueEffect effect = EffectOf(operation, Functions[function].ArgCount);
    if (ValueCount < effect.needs) {
      ErrorCode = kErrExpression;
      return;
    }
    if (integral && (level > kMaxIntegralLevel || !CheckIntegralNesting(operation, level))) {
      ErrorCode = kErrIntegralFormat;
      return;
    }
    PushState(PrevState);
    PrevState = CurState;
    CurState.IsConst = false;
    ValueCount += effect.change;
    EmitOperation(operation, level);
  } catch (...) {
    ErrorCode = kErrFunction;
  }
}

// An integral's start opens a loop that its end closes: the end must meet the start of the same
// level with exactly the integrand's value above the loop's placeholder, and a nested integral
// needs a deeper level, so that loops nest, frames never overlap and the machine stack balances.
bool TCompile::CheckIntegralNesting(Operation operation, int level) {
  if (operation == Operation::kIntegralTo) {
    if (!OpenIntegrals.empty() && OpenIntegrals.back().level >= level) return false;
    // A constant step count must be one a call can finish.
    if (CurState.IsConst && !(std::fabs(std::nearbyint(CurState.Value)) <= kMaxIntegralSteps)) {
      return false;
    }
    OpenIntegrals.push_back({level, ValueCount - 2});
    return true;
  }
  if (operation == Operation::kIntegralSteps) {
    if (OpenIntegrals.empty()) return false;
    const OpenIntegral open = OpenIntegrals.back();
    if (open.level != level || ValueCount != open.valueCount + 1) return false;
    OpenIntegrals.pop_back();
  }
  return true;
}

}  // namespace kestrum
