// One token of the stream that pre-processing makes of an expression text and the parser reads.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/front/operation.h"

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
  // kFunction and kSymbol: the built-in function entry of the name, or -1, and its routine.
  std::int16_t builtIn = -1;
  Operation operation = Operation::kNone;
  // kFunction and kSymbol: the compiler object's function entry, or -1; kParameter and
  // kConstant: the parameter table entry.
  std::int32_t index = -1;
  // kFunction: the name as written, in any case; kSymbol: the built-in entry's name.
  std::string_view name;
};

}  // namespace kestrum
