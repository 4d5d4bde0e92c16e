// The workbench's one road to the expression compiler: compile a text with a fresh compiler
// object, put the letter values into the slots of the letters the text uses, run the code.
#pragma once

#include <array>
#include <string_view>

#include "compiler/front/compiler.h"
#include "workbench/message_sink.h"

namespace kestrum {

// Values of the letters "a" to "z", in that order.
using LetterValues = std::array<Extended, 26>;

// Compiles `text` (any letter case) and returns the value of the compiled code for `values`.
// A text the compiler rejects shows the compiler's message through `sink` and gives NaN. A
// floating-point fault of the compiled code passes on as a FloatingPointFault.
Extended EvaluateExpression(std::string_view text, const LetterValues& values, MessageSink& sink);

// The part of EvaluateExpression after SetText, where `setTextResult` is what SetText returned:
// shows the message of a failed compilation and gives NaN, or writes the letter values into the
// slots and runs the code. A failure that left no error code is shown as code 1.
Extended RunCompiledExpression(TCompile& compiler, bool setTextResult, const LetterValues& values,
                               MessageSink& sink);

}  // namespace kestrum
