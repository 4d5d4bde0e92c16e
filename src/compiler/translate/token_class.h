// How the precedence parser sees a token: its group, with the operators that the precedence
// rules single out in classes of their own. The tokenizer gives every token its class, so that
// the parser's adjacency check and precedence relation are lookups in tables over two classes.
#pragma once

#include <cstdint>

#include "compiler/front/operation.h"
#include "compiler/translate/operator_groups.h"

namespace kestrum {

enum class TokenClass : std::uint8_t {
  kNone,            // no token yet
  kOperand,         // a parameter or a numbered constant
  kClose,           // ")"
  kEnd,             // the end of the text, and the parser's bottom marker
  kOpening,         // "(", every function that is no infix operator, an unknown operator name
  kComparison,      // "=", "<>", "<", "<=", ">", ">="
  kAddSub,          // "+" and "-"
  kAdditive,        // the other operators of the additive group: the integral operators
  kMultiplicative,  // "*", "/", "\", "%" and the two-argument functions
  kLogical,         // AND, OR and XOR, which belong to the power group
  kPower,           // the other operators of the power group: "^" and the integral power
  kCount
};

// The class of an operator token of group `group` whose built-in entry has routine `operation`.
constexpr TokenClass ClassOfOperator(TokenGroup group, Operation operation) {
  using enum Operation;
  switch (group) {
    case TokenGroup::kComparison:
      return TokenClass::kComparison;
    case TokenGroup::kAdditive:
      return operation == kAdd || operation == kSub ? TokenClass::kAddSub : TokenClass::kAdditive;
    case TokenGroup::kMultiplicative:
      return TokenClass::kMultiplicative;
    case TokenGroup::kPower:
      return operation == kAnd || operation == kOr || operation == kXor ? TokenClass::kLogical
                                                                        : TokenClass::kPower;
    case TokenGroup::kClose:
      return TokenClass::kClose;
    case TokenGroup::kEnd:
      return TokenClass::kEnd;
    case TokenGroup::kOperand:
      return TokenClass::kOperand;
    case TokenGroup::kNone:
      return TokenClass::kNone;
    case TokenGroup::kOpening:
      break;
  }
  return TokenClass::kOpening;
}

}  // namespace kestrum
