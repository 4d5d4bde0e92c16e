#include "compiler/translate/operator_groups.h"

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"

namespace kestrum {
namespace {

struct GroupRow {
  std::string_view name;
  TokenGroup group;
};

using enum TokenGroup;

constexpr GroupRow kInfixOperators[] = {
    {"@TCMSYS_BOOLEANEQ", kComparison}, {"@TCMSYS_BOOLEANNE", kComparison},
    {"@TCMSYS_BOOLEANLT", kComparison}, {"@TCMSYS_BOOLEANGT", kComparison},
    {"@TCMSYS_BOOLEANLE", kComparison}, {"@TCMSYS_BOOLEANGE", kComparison},
    {"@ADD", kAdditive},                {"@SUB", kAdditive},
    {"@TCMSYS_FF_0", kAdditive},        {"@TCMSYS_FF_1", kAdditive},
    {"@TCMSYS_FF_2", kAdditive},        {"@MUL", kMultiplicative},
    {"@DIV", kMultiplicative},          {"@DIVE", kMultiplicative},
    {"@MOD", kMultiplicative},          {"@MAX", kMultiplicative},
    {"@HYPOT", kMultiplicative},        {"@TCMSYS_FSTP_VALUE", kMultiplicative},
    {"@TCMSYS_IF_0", kMultiplicative},  {"@TCMSYS_IF_1", kMultiplicative},
    {"@SQRADD", kMultiplicative},       {"@MIN", kMultiplicative},
    {"@ARCTAN2", kMultiplicative},      {"@ARCTG2", kMultiplicative},
    {"@AND", kPower},                   {"@OR", kPower},
    {"@XOR", kPower},                   {"@POWER", kPower},
    {"@INTPOWER", kPower},
};

}  // namespace

TokenGroup GroupOf(std::string_view token) {
  if (token.empty()) return kNone;
  if (token[0] == '&') return kOperand;
  if (token == "@)") return kClose;
  if (token == "@#") return kEnd;
  const std::string base = TCompile::IsIntegralName(token) ? TCompile::IntegralBaseName(token)
                                                           : std::string(token);
  for (const GroupRow& row : kInfixOperators) {
    if (EqualsIgnoringCase(base, row.name)) return row.group;
  }
  return kOpening;
}

bool IsLogicalInfix(std::string_view token) {
  return EqualsIgnoringCase(token, "@AND") || EqualsIgnoringCase(token, "@OR") ||
         EqualsIgnoringCase(token, "@XOR");
}

}  // namespace kestrum
