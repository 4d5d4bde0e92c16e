/*
 * Every result passes through MakeRational, which joins numerator and denominator into a fraction
 * text, reduces it with the digit-string routines and splits it again. That keeps each value in
 * lowest terms and never lets zero be negative. Add cross-multiplies over the product of the
 * denominators and lets AddSigned choose a sum or a difference by the signs; Subtract flips a sign
 * and adds; Multiply and Divide multiply digit strings and take the sign as an exclusive or.
 * RoundHalfAway scales the magnitude by a power of ten and rounds on the remainder.
 */
#include "workbench/exact_rational.h"

#include <algorithm>

#include "workbench/digit_strings.h"

namespace kestrum {
namespace {

// Writes 10^exponent as "1" followed by exponent zeros: 3 gives "1000".
std::string PowerOfTen(int exponent) {
  std::string power(static_cast<std::size_t>(exponent) + 1, '0');
  power.front() = '1';
  return power;
}

// a + b for signed parts over one denominator: the sum of the magnitudes for like signs, else
// their difference with the sign of the larger.
ExactRational AddSigned(bool negativeA, const std::string& a, bool negativeB, const std::string& b,
                        const std::string& denominator) {
  if (negativeA == negativeB) return MakeRational(negativeA, AddDigits(a, b), denominator);
  // Equal magnitudes take this branch and give "0", which MakeRational then makes non-negative.
  if (CompareDigits(a, b) >= 0) return MakeRational(negativeA, SubtractDigits(a, b), denominator);
  return MakeRational(negativeB, SubtractDigits(b, a), denominator);
}

}  // namespace

ExactRational MakeRational(bool negative, std::string_view numerator,
                           std::string_view denominator) {
  // StripZeros turns "000" and an empty denominator into "0", so every way of writing zero throws
  // here.
  if (StripZeros(denominator) == "0") throw DigitStringError("a fraction with denominator 0");
  std::string text(numerator);
  text += '/';
  text.append(denominator);
  const FractionParts reduced = SplitFraction(ReduceFraction(text));
  ExactRational value;
  value.Numerator = reduced.Numerator;
  value.Denominator = reduced.Denominator;
  // Clearing the sign on a zero numerator means there is one zero, so operator== sees 0/1 and -0/1
  // as one value.
  value.Negative = negative && value.Numerator != "0";
  return value;
}

std::optional<ExactRational> ReadDecimal(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // A missing whole part (".5") or a sign gives nothing; a second "." fails the digit check on the
  // decimals.
  if (whole.empty() || !std::all_of(whole.begin(), whole.end(), isDigit)) return std::nullopt;
  if (point != std::string_view::npos &&
      (decimals.empty() || !std::all_of(decimals.begin(), decimals.end(), isDigit))) {
    return std::nullopt;
  }
  std::string digits(whole);
  digits.append(decimals);
  // All the digits go over 10^(count of decimals): "12.50" becomes 1250/100, reduced to 25/2.
  return MakeRational(false, digits, PowerOfTen(static_cast<int>(decimals.size())));
}

ExactRational Add(const ExactRational& a, const ExactRational& b) {
  // a/p + b/q is (a·q + b·p)/(p·q); 1/2 and -1/3 give 3 and 2 over 6, so 1/6.
  return AddSigned(a.Negative, MultiplyDigits(a.Numerator, b.Denominator), b.Negative,
                   MultiplyDigits(b.Numerator, a.Denominator),
                   MultiplyDigits(a.Denominator, b.Denominator));
}

ExactRational Subtract(const ExactRational& a, const ExactRational& b) {
  ExactRational negated = b;
  negated.Negative = !b.Negative && b.Numerator != "0";
  return Add(a, negated);
}

ExactRational Multiply(const ExactRational& a, const ExactRational& b) {
  return MakeRational(a.Negative != b.Negative, MultiplyDigits(a.Numerator, b.Numerator),
                      MultiplyDigits(a.Denominator, b.Denominator));
}

std::optional<ExactRational> Divide(const ExactRational& a, const ExactRational& b) {
  if (b.Numerator == "0") return std::nullopt;
  return MakeRational(a.Negative != b.Negative, MultiplyDigits(a.Numerator, b.Denominator),
                      MultiplyDigits(a.Denominator, b.Numerator));
}

bool IsWhole(const ExactRational& value) { return value.Denominator == "1"; }

std::string FractionText(const ExactRational& value) {
  std::string text = value.Negative ? "-" : "";
  return text.append(value.Numerator).append("/").append(value.Denominator);
}

std::string RoundHalfAway(const ExactRational& value, int places) {
  // The magnitude times 10^places, divided with remainder; a remainder of at least half the
  // denominator rounds the quotient up, away from zero.
  const DigitQuotient scaled =
      DivideByNonzero(MultiplyDigits(value.Numerator, PowerOfTen(places)), value.Denominator);
  std::string digits = scaled.Quotient;
  // A remainder r over denominator d is at least one half exactly when 2r ≥ d. For 12.625 = 101/8
  // to 2 places, 10100 / 8 is 1262 remainder 4, and 8 ≥ 8 rounds up to 1263, written "12.63".
  if (CompareDigits(AddDigits(scaled.Remainder, scaled.Remainder), value.Denominator) >= 0) {
    digits = AddDigits(digits, "1");
  }
  const std::size_t point = static_cast<std::size_t>(places);
  // Pads so that at least one digit stands before the point: 1/50 to one place has quotient "0",
  // padded to "00", written "0.0".
  if (digits.size() <= point) digits.insert(0, point + 1 - digits.size(), '0');
  // The sign is tested on the rounded digits, so -1/50 to one place is "0.0", not "-0.0".
  std::string text =
      value.Negative && digits.find_first_not_of('0') != std::string::npos ? "-" : "";
  text.append(digits, 0, digits.size() - point);
  if (places > 0) text.append(".").append(digits, digits.size() - point, point);
  return text;
}

}  // namespace kestrum
