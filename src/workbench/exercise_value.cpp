/*
 * Tries the exact reader first and asks the compiler only when the text is not plain. The compiler
 * evaluates it as an Extended, and its messages are caught by a sink. That value is printed to 15
 * significant digits and read back as an exact rational. Faults, messages and infinities become a
 * failure text instead of a value.
 */
#include "workbench/exercise_value.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "compiler/x87/fault.h"
#include "workbench/digit_strings.h"
#include "workbench/evaluation.h"
#include "workbench/exercise_reading.h"
#include "workbench/half_width.h"

namespace kestrum {
namespace {

constexpr int kSignificantDigits = 15;

// Keeps the compiler's messages of one evaluation instead of showing them.
class CollectingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::vector<std::string> Messages;
};

const char* FaultText(FaultKind kind) {
  switch (kind) {
    case FaultKind::kInvalidOperation:
      return "无效运算";
    case FaultKind::kDivisionByZero:
      return "除数为零";
    case FaultKind::kOverflow:
      return "溢出";
  }
  return "浮点运算错误";
}

}  // namespace

std::optional<ExactRational> ExactFromSignificantDigits(Extended value) {
  if (!std::isfinite(value)) return std::nullopt;
  // "-1.23450000000000e+01": sign, one digit, point, 14 digits, exponent.
  char text[64];
  // Scientific form with precision 14 gives one digit before the point and 14 after: 15 in all.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                     kSignificantDigits - 1);
  const std::string_view printed(text, static_cast<std::size_t>(written.ptr - text));
  const bool negative = printed.front() == '-';
  const std::size_t mantissaStart = negative ? 1 : 0;
  const std::size_t e = printed.find('e');
  std::string digits(printed.substr(mantissaStart, e - mantissaStart));
  // Removes the point, leaving the 15 mantissa digits.
  digits.erase(1, 1);
  int exponent = 0;
  // Skips a '+' after the 'e' but keeps a '-' for from_chars.
  const std::string_view exponentText = printed.substr(e + (printed[e + 1] == '+' ? 2 : 1));
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  // The digits stand for d.ddd… × 10^exponent, that is digits × 10^(exponent - 14).
  const int shift = exponent - (kSignificantDigits - 1);
  // power is 1 followed by |shift| zeros: 10^|shift| as a digit string.
  std::string power(static_cast<std::size_t>(shift < 0 ? -shift : shift) + 1, '0');
  power.front() = '1';
  if (shift >= 0) return MakeRational(negative, MultiplyDigits(digits, power));
  return MakeRational(negative, digits, power);
}

ExerciseValue CompileExerciseValue(std::string_view expression) {
  std::string ascii = ToHalfWidth(expression);
  std::erase(ascii, ' ');
  CollectingSink messages;
  Extended value = 0;
  try {
    value = EvaluateExpression(ascii, LetterValues{}, messages);
  } catch (const FloatingPointFault& fault) {
    return {std::nullopt, FaultText(fault.Kind())};
  }
  // Only the first message is reported, and any message leaves no value even if one was computed.
  if (!messages.Messages.empty()) return {std::nullopt, messages.Messages.front()};
  // An infinity yields no value but carries its sign.
  if (std::isinf(value)) return {std::nullopt, std::string("结果是无穷大"), value > 0 ? 1 : -1};
  std::optional<ExactRational> exact = ExactFromSignificantDigits(value);
  if (!exact) return {std::nullopt, std::string("结果无效")};
  return {std::move(exact), std::nullopt};
}

ExerciseValue ComputeExerciseValue(std::string_view expression) {
  if (std::optional<PlainExercise> plain = ReadPlainExercise(expression)) {
    return {std::move(plain->Value), std::nullopt};
  }
  return CompileExerciseValue(expression);
}

}  // namespace kestrum
