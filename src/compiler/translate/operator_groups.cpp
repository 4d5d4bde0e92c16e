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

// The built-in names of the infix operators, upper case, open-addressed by a hash that ignores
// case, so that a token's group takes one or two comparisons.
class InfixNames {
 public:
  InfixNames() {
    for (int i = 0; i < FunctionTable::BuiltInCount(); ++i) {
      const TFunctionList& entry = FunctionTable::BuiltIns()[i];
      const TokenGroup group = kGroupOfOperation[static_cast<std::size_t>(entry.Emitter)];
      if (group == kOpening) continue;
      std::size_t slot = Hash(entry.Name);
      while (!slots_[slot].name.empty()) slot = (slot + 1) % kSlots;
      slots_[slot] = {entry.Name, group};
    }
  }

  // The group of the name `token` (with its "@"), kOpening for any other name.
  TokenGroup Find(std::string_view token) const {
    for (std::size_t slot = Hash(token);; slot = (slot + 1) % kSlots) {
      if (slots_[slot].name.empty()) return kOpening;
      if (EqualsIgnoringCase(slots_[slot].name, token)) return slots_[slot].group;
    }
  }

 private:
  static constexpr std::size_t kSlots = 64;

  static std::size_t Hash(std::string_view name) {
    const std::size_t size = name.size();
    if (size < 2) return 0;
    return (size * 31 + static_cast<unsigned char>(UpperChar(name[1])) * 7 +
            static_cast<unsigned char>(UpperChar(name[size - 1])) * 3 +
            static_cast<unsigned char>(UpperChar(name[size - 2]))) %
           kSlots;
  }

  struct Slot {
    std::string_view name;
    TokenGroup group = kOpening;
  };
  Slot slots_[kSlots];
};

const InfixNames& Infix() {
  static const InfixNames names;
  return names;
}

}  // namespace

TokenGroup GroupOf(std::string_view token) {
  if (token.empty()) return kNone;
  if (token[0] == '&') return kOperand;
  if (token == "@)") return kClose;
  if (token == "@#") return kEnd;
  // An integral operator counts by its base name, which has the "@" in front in any case.
  if (token.size() > 10 && TCompile::IsIntegralName(token)) {
    char base[12] = {'@'};
    const std::string_view from = token[0] == '@' ? token.substr(1, 11) : token.substr(0, 11);
    from.copy(base + 1, from.size());
    return Infix().Find(std::string_view(base, from.size() + 1));
  }
  if (token[0] != '@') return kOpening;
  return Infix().Find(token);
}

bool IsLogicalInfix(std::string_view token) {
  return EqualsIgnoringCase(token, "@AND") || EqualsIgnoringCase(token, "@OR") ||
         EqualsIgnoringCase(token, "@XOR");
}

}  // namespace kestrum
