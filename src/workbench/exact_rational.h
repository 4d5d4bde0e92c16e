// Signed exact rational numbers on digit strings, and rounding them half away from zero (四舍五入)
// to a number of decimal places. Exercise answers are worked out here so that a decimal value
// such as 12.625 is a tie exactly, whatever its nearest binary value is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrum {

// Always in lowest terms: digit strings without leading zeros, a denominator above 0, and zero
// never negative.
struct ExactRational {
  bool Negative = false;
  std::string Numerator = "0";
  std::string Denominator = "1";

  friend bool operator==(const ExactRational&, const ExactRational&) = default;
};

// numerator / denominator with the sign, reduced. Throws DigitStringError for a part that is not a
// digit string or a zero denominator.
ExactRational MakeRational(bool negative, std::string_view numerator,
                           std::string_view denominator = "1");

// A decimal text: digits, optionally a "." and at least one more digit, no sign ("12.50" is
// 25/2). Nothing for any other text.
std::optional<ExactRational> ReadDecimal(std::string_view text);

ExactRational Add(const ExactRational& a, const ExactRational& b);
ExactRational Subtract(const ExactRational& a, const ExactRational& b);
ExactRational Multiply(const ExactRational& a, const ExactRational& b);
// Nothing when b is zero.
std::optional<ExactRational> Divide(const ExactRational& a, const ExactRational& b);

bool IsWhole(const ExactRational& value);

// "-9/4", "0/1": the reduced fraction with its sign.
std::string FractionText(const ExactRational& value);

// `value` rounded half away from zero to `places` (0 or more) decimals, written as "%.Nf" writes
// a number: "." as the point, no grouping, a leading "0" before the point. A value that rounds to
// zero carries no sign.
std::string RoundHalfAway(const ExactRational& value, int places);

}  // namespace kestrum
