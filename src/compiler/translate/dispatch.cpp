#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/translate/operation_table.h"

namespace kestrum {
namespace {

// The nesting level written after an integral operator's base name ("TCMSYS_FF_1_0002": 2).
int IntegralLevelOf(std::string_view name) {
  const std::string_view digits = name.size() > 12 ? name.substr(12, 4) : std::string_view();
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw std::invalid_argument("integral operator without its level");
  }
  return level;
}

// The name of an operator token without the "@" that a symbol's entry name starts with.
std::string_view BareName(const Token& token) {
  std::string_view name = token.name;
  if (!name.empty() && name[0] == '@') name.remove_prefix(1);
  return name;
}

// Whether a token is one of an integral's operators, whose name carries its nesting level.
bool IsIntegralToken(const Token& token) {
  using enum Operation;
  const Operation operation = token.operation;
  return token.builtIn >= 0 &&
         (operation == kIntegralFrom || operation == kIntegralTo || operation == kIntegralSteps);
}

}  // namespace

void TCompile::LoadOperand(int slot) {
  if (State.CountLoad()) Code.EmitPush();
  Code.EmitLoad(slot);
  const bool constant = slot >= 0 && Params.IsConstant(slot);
  State.PushOperand(constant, constant ? Params.Value(slot) : Extended{0});
  // The value below the new one goes to the operand stack, which has room for kOperandSlots.
  State.ChangeValueCount(1);
  if (State.ValueCount() > kOperandSlots + 1) ErrorCode = kErrExpression;
}

void TCompile::EmitLoadConstant(Extended value) { Code.EmitLoad(Params.AddConstant(value)); }

void TCompile::ReplaceWithConstant(int count, Extended value) {
  const int loaded = State.LoadedOperands();
  if (count == 1) {
    Code.RetractLoad(loaded != 1);
  } else {
    Code.RetractLoad(true);
    Code.RetractLoad(loaded != 2);
    State.ChangeValueCount(-1);
  }
  State.UncountLoads(count);
  if (State.CountLoad()) Code.EmitPush();
  EmitLoadConstant(value);
  State.ReplaceWithConstant(value, count == 2);
}

void TCompile::ReduceOperation(const Token& token) {
  try {
    int function = token.index;
    const OperandState& current = State.Current();
    if (ReciprocalDivision && current.IsConst && !State.Previous().IsConst &&
        token.builtIn >= 0 && token.operation == Operation::kDiv) {
      function = IndexOfFunction("@MUL");
      State.SetCurrentValue(current.Value != 0 ? 1 / current.Value
                                               : std::numeric_limits<Extended>::infinity());
      Code.RetractLoad(false);
      EmitLoadConstant(current.Value);
    }
    const bool integral = IsIntegralToken(token);
    if (FoldConstants && current.IsConst && !integral) {
      // A bracket around a constant folds to that constant, which is loaded already.
      if (token.builtIn >= 0 && token.operation == Operation::kBracket) return;
      Extended result = 0;
      switch (FoldOperation(function, result)) {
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
    const int level = integral ? IntegralLevelOf(BareName(token)) : 0;
    const ValueEffect effect = RowOf(operation).effect;
    if (State.ValueCount() < effect.needs) {
      ErrorCode = kErrExpression;
      return;
    }
    if (integral && (level > kMaxIntegralLevel || !CheckIntegralNesting(operation, level))) {
      ErrorCode = kErrIntegralFormat;
      return;
    }
    State.PushOperand(false, 0);
    State.ChangeValueCount(effect.change);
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
    if (State.HasOpenIntegral() && State.InnermostIntegral().level >= level) return false;
    // A constant step count must be one a call can finish.
    const OperandState& steps = State.Current();
    if (steps.IsConst && !(std::fabs(std::nearbyint(steps.Value)) <= kMaxIntegralSteps)) {
      return false;
    }
    State.OpenIntegralAt(level);
    return true;
  }
  if (operation == Operation::kIntegralSteps) {
    if (!State.HasOpenIntegral()) return false;
    const OpenIntegral& open = State.InnermostIntegral();
    if (open.level != level || State.ValueCount() != open.valueCount + 1) return false;
    State.CloseIntegral();
  }
  return true;
}

}  // namespace kestrum
