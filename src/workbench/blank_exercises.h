// Fill-in-the-blank exercises: one operand of a two-term exercise is written as a blank and the
// result is shown, "（  ）＋8＝15", "36÷（  ）＝4"; the answer line has the missing number in the
// blank, "（7）＋8＝15".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "workbench/exact_rational.h"
#include "workbench/generators_lines.h"

namespace kestrum {

inline constexpr std::string_view kBlankText = "（  ）";

// The generated two-term exercise `lines` with its operand at `position` (0 the first, 1 the
// second) left blank; the result of whole numbers is shown without decimals ("36÷（  ）＝4").
// Nothing when its answer is not the exact result as a plain number (a rounded quotient, a
// remainder, a failed evaluation), since no missing number would fit it.
std::optional<ExerciseLines> LeaveBlank(const ExerciseLines& lines, int position);

// The answer line of an exercise line with one blank operand, the missing number worked out
// exactly from the other operand and the result and written with the decimals it needs. Nothing
// when `line` is not such an exercise or the missing number is not a decimal of at least 0.
std::optional<std::string> FillBlank(std::string_view line);

// The missing number of an exercise line with one blank operand, exactly and as FillBlank writes
// it; nothing as for FillBlank.
struct MissingNumber {
  ExactRational Value;
  std::string Text;
};
std::optional<MissingNumber> FindMissingNumber(std::string_view line);

// A line whose one operand is in brackets and holds a number or nothing, and that shows its
// result: "（7）＋8＝15" as a child filled it. The line with a blank in place of the brackets,
// and what stood in them.
struct FilledBlank {
  std::string BlankLine;
  std::string Written;
};
std::optional<FilledBlank> ReadFilledBlank(std::string_view line);

// Whether `answerLine` is `exerciseLine` with something in its blank.
bool FillsBlank(std::string_view exerciseLine, std::string_view answerLine);

}  // namespace kestrum
