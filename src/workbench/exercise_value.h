// The value of an exercise text, ready to be rounded 四舍五入: exact when the text is plain (see
// ReadPlainExercise), else the compiler's value printed to 15 significant digits, so that binary
// noise in the last bits of an Extended cannot decide a tie.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compiler/front/compiler.h"
#include "workbench/exact_rational.h"

namespace kestrum {

struct ExerciseValue {
  std::optional<ExactRational> Value;
  std::optional<std::string> Failure;  // why there is no value: the compiler's message or a fault
  // +1 or -1 when the compiler's value is an infinity (a constant divided by 0 folds to one),
  // which the solver shows as "inf" or "-inf"; there is no Value then.
  int InfiniteSign = 0;
};

// `expression` is the text before the equals sign, in the sheet's signs or ASCII.
ExerciseValue ComputeExerciseValue(std::string_view expression);

// The compiler's value of `expression` with every letter 0, or why it has none.
ExerciseValue CompileExerciseValue(std::string_view expression);

// `value` printed to 15 significant digits, read back exactly; nothing for infinity and NaN.
std::optional<ExactRational> ExactFromSignificantDigits(Extended value);

}  // namespace kestrum
