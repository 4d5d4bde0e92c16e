#include "compiler/translate/operator_groups.h"

#include <array>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"

namespace kestrum {
namespace {

struct GroupRow {
  Operation operation;
  TokenGroup group;
};

using enum TokenGroup;
using Op = Operation;

// The infix operators by their routine. Every name of these routines in the function table is an
// infix operator (both names of kArcTan2 are), so the group of a name is that of its routine.
constexpr GroupRow kInfixOperators[] = {
    {Op::kEqual, kComparison},     {Op::kNotEqual, kComparison},     {Op::kLess, kComparison},
    {Op::kGreater, kComparison},   {Op::kLessEqual, kComparison},    {Op::kGreaterEqual, kComparison},
    {Op::kAdd, kAdditive},         {Op::kSub, kAdditive},            {Op::kIntegralFrom, kAdditive},
    {Op::kIntegralTo, kAdditive},  {Op::kIntegralSteps, kAdditive},  {Op::kMul, kMultiplicative},
    {Op::kDiv, kMultiplicative},   {Op::kDivE, kMultiplicative},     {Op::kMod, kMultiplicative},
    {Op::kMax, kMultiplicative},   {Op::kHypot, kMultiplicative},    {Op::kFstpValue, kMultiplicative},
    {Op::kIf0, kMultiplicative},   {Op::kIf1, kMultiplicative},      {Op::kSqrAdd, kMultiplicative},
    {Op::kMin, kMultiplicative},   {Op::kArcTan2, kMultiplicative},  {Op::kAnd, kPower},
    {Op::kOr, kPower},             {Op::kXor, kPower},               {Op::kPower, kPower},
    {Op::kIntPower, kPower},
};

constexpr std::array<TokenGroup, static_cast<std::size_t>(Op::kCount)> MakeGroupOfOperation() {
  std::array<TokenGroup, static_cast<std::size_t>(Op::kCount)> groups{};
  groups.fill(kOpening);
  for (const GroupRow& row : kInfixOperators) groups[static_cast<std::size_t>(row.operation)] = row.group;
  return groups;
}

constexpr std::array<TokenGroup, static_cast<std::size_t>(Op::kCount)> kGroupOfOperation =
    MakeGroupOfOperation();

}  // namespace

TokenGroup GroupOfOperation(Operation operation) {
  return kGroupOfOperation[static_cast<std::size_t>(operation)];
}

TokenGroup GroupOf(std::string_view token) {
  int builtIn = 0;
  return GroupOf(token, builtIn);
}

TokenGroup GroupOf(std::string_view token, int& builtIn) {
  builtIn = -2;
  if (token.empty()) return kNone;
  if (token[0] == '&') return kOperand;
  if (token == "@)") return kClose;
  if (token == "@#") return kEnd;
  // Infix operators are built-in names with "@" in front; an integral operator counts by its
  // base name, which has it in any case.
  if (token[0] != '@' && !(token.size() > 10 && TCompile::IsIntegralName(token))) return kOpening;
  builtIn = FunctionTable::FindBuiltIn(token);
  if (builtIn < 0) return kOpening;
  return kGroupOfOperation[static_cast<std::size_t>(FunctionTable::BuiltIns()[builtIn].Emitter)];
}
}  // namespace kestrum
