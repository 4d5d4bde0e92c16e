// How the precedence parser sees an operator token.
#pragma once

#include <string_view>

#include "compiler/front/operation.h"

namespace kestrum {

enum class TokenGroup {
  kComparison,
  kAdditive,
  kMultiplicative,
  kPower,
  kClose,    // "@)"
  kEnd,      // "@#"
  kOpening,  // "@BRACKET" and every one-argument function
  kOperand,  // "&..."
  kNone,     // no token yet
};

// The group of the operators of a routine.
TokenGroup GroupOfOperation(Operation operation);

// The group of a token; integral operators count by their base name.
TokenGroup GroupOf(std::string_view token);
// The same; `builtIn` receives the built-in function entry of the token when the group needed
// that lookup, otherwise -2.
TokenGroup GroupOf(std::string_view token, int& builtIn);

inline bool IsInfix(TokenGroup group) {
  return group == TokenGroup::kComparison || group == TokenGroup::kAdditive ||
         group == TokenGroup::kMultiplicative || group == TokenGroup::kPower;
}

}  // namespace kestrum
