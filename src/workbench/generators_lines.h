// The lines the generators write: an exercise line ends in "＝", and its answer line is the same
// text followed by the answer. Numbers are written in fixed notation with "." as the decimal
// point whatever the locale, without digit grouping.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/front/compiler.h"
#include "workbench/exact_rational.h"
#include "workbench/mixed_number.h"

namespace kestrum {

// What one exercise writes: the answer line and the exercise line.
struct ExerciseLines {
  std::string Answer;
  std::string Exercise;
};

// Stands in for the answer of an exercise whose evaluation failed.
inline constexpr const char* kEvaluationFailedText = "计算出错";

// Between the parts of an integer division's answer when the divisor leaves a remainder.
inline constexpr const char* kRemainderText = "……余数";

// `value` rounded to nearest with `places` (0 or more) decimals: the "%.Nf" format, read in the
// C locale.
std::string FormatFixed(Extended value, int places);

// "37×5＝"
std::string IntegerExerciseLine(int a, int b, int operation);

// The exact result with no decimals for "+", "-" and "*"; for "/" WholeDivisionAnswer.
std::string IntegerAnswer(int a, int b, int operation, int answerPlaces);

// dividend / divisor (digit strings, the divisor not 0) rounded half away from zero to `places`
// decimals, and when the divisor leaves a remainder, before it the quotient, "……余数", the
// remainder and " = ".
std::string WholeDivisionAnswer(std::string_view dividend, std::string_view divisor, int places);

// The decimal scaled / 10^places written with `places` decimals: 1234 and 2 give "12.34".
std::string ScaledDecimalText(std::int64_t scaled, int places);

// "12.34×5.6＝", from the operands as they are shown.
std::string DecimalExerciseLine(std::string_view first, std::string_view second, int operation);

// The exact result of the shown operands, rounded half away from zero to the larger of the two
// places for "+", "-" and "/", to their sum for "*".
std::string DecimalAnswer(std::string_view first, std::string_view second, int operation,
                          int places1, int places2);

// "(1+1/2)＋(3/4)＝": a whole part of 0 is left out together with its "+".
std::string FractionExerciseLine(const MixedNumber& first, const MixedNumber& second,
                                 int operation);

// FractionAnswerText of the exact reduced result `exact` (numerator "/" denominator) with one
// decimal more than the larger digit count for "+", "-" and "/", and as many as both digit counts
// together for "*".
std::string FractionAnswer(std::string_view exact, int operation, int places1, int places2);

// The reduced fraction, then " = " and its mixed form "w+a/b" when it is above 1, then " = " and
// its value rounded half away from zero to `places` decimals. A negative value is "-9/4 =
// -(2+1/4) = -2.25".
std::string FractionAnswerText(const ExactRational& value, int places);

}  // namespace kestrum
