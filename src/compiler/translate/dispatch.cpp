#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/translate/operation_table.h"
#include "compiler/x87/code_bytes.h"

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

}  // namespace

void TCompile::PushState(const OperandState& state) { StateStack.push_back(state); }

OperandState TCompile::PopState() {
  const OperandState state = StateStack.back();
  StateStack.pop_back();
  return state;
}

void TCompile::LoadOperand(int slot) {
  if (LoadedOperands == 0) {
    LoadedOperands = 1;
  } else {
    ++LoadedOperands;
    EmitBytes(*this, kPushCurrent);
  }
  EmitBytes(*this, kMovEax);
  AddParamFixup(slot);
  EmitBytes(*this, kAddressThenLoad);
  const bool constant = slot >= 0 && Params[slot].IsConstant == 1;
  PushState(PrevState);
  PrevState = CurState;
  CurState.IsConst = constant;
  if (constant) CurState.Value = ParamValue(slot);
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

void TCompile::ReduceOperation(const Token& token) {
  try {
    int function = token.index;
    const std::string_view name = BareName(token);
    if (ReciprocalDivision && CurState.IsConst && !PrevState.IsConst &&
        EqualsIgnoringCase(name, "DIV")) {
      function = IndexOfFunction("@MUL");
      CurState.Value = CurState.Value != 0 ? 1 / CurState.Value
                                           : std::numeric_limits<Extended>::infinity();
      RetractLoad(false);
      EmitLoadConstant(CurState.Value);
    }
    const bool integral = IsIntegralName(name);
    if (FoldConstants && CurState.IsConst && !integral) {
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
    const int level = integral ? IntegralLevelOf(name) : 0;
    const ValueEffect effect = RowOf(operation).effect;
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
