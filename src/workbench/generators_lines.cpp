/*
 * Turns operands and results into the sheet's text. Each exercise line is built by ExerciseLine,
 * which joins the two operand texts with the sign picked by the operation index and then the
 * equals sign. Answers are worked out exactly. Integer arithmetic uses 64 bits. Division, decimals
 * and fractions go through ExactRational or digit strings and are rounded half away from zero by
 * RoundHalfAway. Only FormatFixed works from a floating value.
 */
#include "workbench/generators_lines.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "workbench/digit_strings.h"
#include "workbench/sheet.h"

namespace kestrum {
namespace {

// Numerator and denominator are written as stored, with no reduction, for example Whole 1 and 1/2
// give "(1+1/2)".
std::string MixedNumberText(const MixedNumber& number) {
  std::string text = "(";
  if (number.Whole != 0) {
    text.append(std::to_string(number.Whole));
    text += '+';
  }
  text.append(std::to_string(number.Numerator));
  text += '/';
  text.append(std::to_string(number.Denominator));
  text += ')';
  return text;
}

std::string ExerciseLine(std::string_view first, std::string_view second, int operation) {
  std::string line(first);
  line.append(kOperationSign[operation]);
  line.append(second);
  line.append(kEqualsSign);
  return line;
}

}  // namespace

std::string FormatFixed(Extended value, int places) {
  // Room for the largest finite value: sign, every integer digit, point and decimals.
  std::string text(std::numeric_limits<Extended>::max_exponent10 + 4 + places, '\0');
  const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(), value,
                                                     std::chars_format::fixed, places);
  // The buffer was filled with '\0'; cutting it at the end that to_chars reports drops the unused
  // tail.
  text.resize(written.ptr - text.data());
  return text;
}

std::string IntegerExerciseLine(int a, int b, int operation) {
  return ExerciseLine(std::to_string(a), std::to_string(b), operation);
}

std::string IntegerAnswer(int a, int b, int operation, int answerPlaces) {
  // Both operands are widened first, so 50000×50000 = 2500000000 comes out right where a 32-bit
  // int product would overflow.
  const std::int64_t x = a;
  const std::int64_t y = b;
  switch (operation) {
    case kAddition:
      return std::to_string(x + y);
    case kSubtraction:
      return std::to_string(x - y);
    case kMultiplication:
      return std::to_string(x * y);
  }
  // Any operation other than the three above is taken as division, which works on digit strings.
  return WholeDivisionAnswer(std::to_string(a), std::to_string(b), answerPlaces);
}

// 17 ÷ 5 with 2 places gives quotient "3" and remainder "2", so the answer is "3……余数2 = 3.40". 15
// ÷ 5 leaves remainder "0", so only the rounded value is written.
std::string WholeDivisionAnswer(std::string_view dividend, std::string_view divisor, int places) {
  const DigitQuotient division = DivideByNonzero(dividend, divisor);
  std::string answer;
  if (division.Remainder != "0") {
    answer.append(division.Quotient);
    answer.append(kRemainderText);
    answer.append(division.Remainder);
    answer.append(" = ");
  }
  answer.append(RoundHalfAway(MakeRational(false, dividend, divisor), places));
  return answer;
}

std::string ScaledDecimalText(std::int64_t scaled, int places) {
  std::string digits = std::to_string(scaled);
  if (places == 0) return digits;
  const std::size_t size = static_cast<std::size_t>(places) + 1;
  // Zeros are padded so that a digit stays before the point: 5 with 2 places becomes "005" and
  // then "0.05".
  if (digits.size() < size) digits.insert(0, size - digits.size(), '0');
  digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
  return digits;
}

std::string DecimalExerciseLine(std::string_view first, std::string_view second, int operation) {
  return ExerciseLine(first, second, operation);
}

std::string DecimalAnswer(std::string_view first, std::string_view second, int operation,
                          int places1, int places2) {
  // A shown operand that cannot be read counts as a default ExactRational, as does a quotient that
  // Divide cannot give.
  const ExactRational a = ReadDecimal(first).value_or(ExactRational{});
  const ExactRational b = ReadDecimal(second).value_or(ExactRational{});
  // 12.34×5.6 rounds to 2+1 = 3 places, while 12.34+5.6 rounds to max(2,1) = 2.
  const int places = operation == kMultiplication ? places1 + places2 : std::max(places1, places2);
  switch (operation) {
    case kAddition:
      return RoundHalfAway(Add(a, b), places);
    case kSubtraction:
      return RoundHalfAway(Subtract(a, b), places);
    case kMultiplication:
      return RoundHalfAway(Multiply(a, b), places);
  }
  return RoundHalfAway(Divide(a, b).value_or(ExactRational{}), places);
}

std::string FractionExerciseLine(const MixedNumber& first, const MixedNumber& second,
                                 int operation) {
  return ExerciseLine(MixedNumberText(first), MixedNumberText(second), operation);
}

std::string FractionAnswer(std::string_view exact, int operation, int places1, int places2) {
  const FractionParts parts = SplitFraction(exact);
  // Fractions get one place more than decimals for "+", "-" and "/". With 2 and 2 places, a sum is
  // rounded to 3 places and a product to 4.
  const int places =
      operation == kMultiplication ? places1 + places2 : std::max(places1, places2) + 1;
  return FractionAnswerText(MakeRational(false, parts.Numerator, parts.Denominator), places);
}

std::string FractionAnswerText(const ExactRational& value, int places) {
  std::string answer = FractionText(value);
  answer.append(" = ");
  // Only a numerator above the denominator gets the mixed form. 9/4 divides to 2 remainder 1 and
  // gives "9/4 = 2+1/4 = 2.25" at 2 places.
  if (CompareDigits(value.Numerator, value.Denominator) > 0) {
    const DigitQuotient mixed = DivideByNonzero(value.Numerator, value.Denominator);
    answer.append(value.Negative ? "-(" : "");
    answer.append(mixed.Quotient);
    answer += '+';
    answer.append(mixed.Remainder);
    answer += '/';
    answer.append(value.Denominator);
    answer.append(value.Negative ? ")" : "");
    answer.append(" = ");
  }
  answer.append(RoundHalfAway(value, places));
  return answer;
}

}  // namespace kestrum
