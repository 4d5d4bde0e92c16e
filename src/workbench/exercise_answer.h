// The answer of one exercise in the answer key's form, as the generators write it for the
// exercise's kind: whole numbers "185", or for a division "3……余数2 = 3.40" / "3.00" with the
// block's places; decimals to the places the shown operands give; fractions "9/4 = 2+1/4 = 2.25";
// anything else in the solve button's form. Values are exact and rounded half away from zero.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrum {

// A line cut at its first equals sign, "＝" or "=".
struct ExerciseLineParts {
  std::string_view Exercise;    // before the equals sign
  std::string_view EqualsSign;  // "＝" or "="
  std::string_view Rest;        // after it
};

// Nothing for a line without an equals sign.
std::optional<ExerciseLineParts> SplitExerciseLine(std::string_view line);

struct ExerciseAnswer {
  std::string Text;
  std::optional<std::string> Failure;  // why there is no answer
};

// `exercise` is the text before the equals sign; `divisionPlaces` the places of a division's
// answer and of anything not in the generators' forms.
ExerciseAnswer AnswerExercise(std::string_view exercise, int divisionPlaces);

}  // namespace kestrum
