// One token of the stream that pre-processing makes of an expression text and the parser reads.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/front/operation.h"
#include "compiler/translate/token_class.h"

namespace kestrum {

enum class TokenKind : std::uint8_t {
  kParameter,  // a name that is no function: its parameter slot
  kConstant,   // a number written in the text: the slot of its numbered constant
  kFunction,   // the name of a function or of an integral operator
  kSymbol,     // an operator written with signs, and "(" (the function "@Bracket")
  kClose,      // ")"
  kEnd,        // the end of the text
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  TokenClass tokenClass = TokenClass::kEnd;  // how the parser sees it, set when it is made
  // kFunction and kSymbol: the built-in function entry of the name, or -1, and its routine.
  std::int16_t builtIn = -1;
  Operation operation = Operation::kNone;
  // kFunction and kSymbol: the compiler object's function entry, or -1; kParameter and
  // kConstant: the parameter table entry.
  std::int32_t index = -1;
  // kFunction: the name as written, in any case; kSymbol: the built-in entry's name.
  std::string_view name;

  // The token of a parameter or a numbered constant (`kind`), entry `slot` of the parameter table.
  static constexpr Token Operand(TokenKind kind, std::int32_t slot) {
    return {kind, TokenClass::kOperand, -1, Operation::kNone, slot, {}};
  }
  static constexpr Token Close() {
    return {TokenKind::kClose, TokenClass::kClose, -1, Operation::kNone, -1, {}};
  }
};

}  // namespace kestrum
