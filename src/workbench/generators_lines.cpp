#include "workbench/generators_lines.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "workbench/digit_strings.h"
#include "workbench/sheet.h"

namespace kestrum {
namespace {

// Whether the digit string `a` is larger than `b`; neither has leading zeros.
bool IsLargerDigits(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() > b.size();
  return a > b;
}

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
  text.resize(written.ptr - text.data());
  return text;
}

std::string IntegerExerciseLine(int a, int b, int operation) {
  return ExerciseLine(std::to_string(a), std::to_string(b), operation);
}

std::string IntegerAnswer(int a, int b, int operation, Extended result, int answerPlaces) {
  if (operation != kDivision) return FormatFixed(result, 0);
  std::string answer;
  if (a % b != 0) {
    answer.append(std::to_string(a / b));
    answer.append(kRemainderText);
    answer.append(std::to_string(a % b));
    answer.append(" = ");
  }
  answer.append(FormatFixed(result, answerPlaces));
  return answer;
}

std::string ScaledDecimalText(std::int64_t scaled, int places) {
  std::string digits = std::to_string(scaled);
  if (places == 0) return digits;
  const std::size_t size = static_cast<std::size_t>(places) + 1;
  if (digits.size() < size) digits.insert(0, size - digits.size(), '0');
  digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
  return digits;
}

std::string DecimalExerciseLine(std::string_view first, std::string_view second, int operation) {
  return ExerciseLine(first, second, operation);
}

std::string DecimalAnswer(int operation, Extended result, int places1, int places2) {
  const int places = operation == kMultiplication ? places1 + places2 : std::max(places1, places2);
  return FormatFixed(result, places);
}

std::string FractionExerciseLine(const MixedNumber& first, const MixedNumber& second,
                                 int operation) {
  return ExerciseLine(MixedNumberText(first), MixedNumberText(second), operation);
}

std::string FractionAnswer(std::string_view exact, int operation, Extended result, int places1,
                           int places2, MessageSink& sink) {
  std::string answer(exact);
  answer.append(" = ");
  const FractionParts parts = SplitFraction(exact);
  if (IsLargerDigits(parts.Numerator, parts.Denominator)) {
    const DigitQuotient mixed = DivideDigits(parts.Numerator, parts.Denominator, sink);
    answer.append(mixed.Quotient);
    answer += '+';
    answer.append(mixed.Remainder);
    answer += '/';
    answer.append(parts.Denominator);
    answer.append(" = ");
  }
  const int places =
      operation == kMultiplication ? places1 + places2 : std::max(places1, places2) + 1;
  answer.append(FormatFixed(result, places));
  return answer;
}

}  // namespace kestrum
