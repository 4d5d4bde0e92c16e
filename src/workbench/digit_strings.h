// Exact arithmetic on unsigned decimal numbers written as digit strings ("0" to "9", most
// significant digit first), and on fraction texts numerator "/" denominator. The fraction
// exercises need it because products of numerators and denominators outgrow machine integers.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "workbench/message_sink.h"

namespace kestrum {

// A text handed to the digit-string arithmetic that is not a string of decimal digits, or a
// fraction that cannot be reduced.
class DigitStringError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct DigitQuotient {
  std::string Quotient;
  std::string Remainder;
};

struct FractionParts {
  std::string Numerator;
  std::string Denominator;
};

// Shown when DivideDigits is asked to divide by zero.
inline constexpr const char* kZeroDivisorMessage = "除数不能为0，结果无效";

// Schoolbook product, one digit per cell. Only one leading zero of the product is removed, so a
// zero operand can leave zeros in front: "12" times "0" is "00".
std::string MultiplyDigits(std::string_view a, std::string_view b);

// Sum in chunks of 17 digits; no leading zeros.
std::string AddDigits(std::string_view a, std::string_view b);

// a - b in chunks of 17 digits; no leading zeros. Throws DigitStringError when a < b.
std::string SubtractDigits(std::string_view a, std::string_view b);

// Long division. A divisor of 1 gives the dividend itself as the quotient, leading zeros kept.
// A zero divisor shows kZeroDivisorMessage and gives quotient "0" with the dividend as remainder.
DigitQuotient DivideDigits(std::string_view a, std::string_view b, MessageSink& sink);

// Long division by a divisor that is not zero (leading zeros allowed); quotient and remainder
// without leading zeros. Throws DigitStringError for a zero divisor.
DigitQuotient DivideByNonzero(std::string_view a, std::string_view b);

// Below zero when a < b, zero when equal, above zero when a > b; leading zeros do not count.
int CompareDigits(std::string_view a, std::string_view b);

// s without leading zeros; "0" when nothing else is left, also for an empty s.
std::string StripZeros(std::string_view s);

// The fraction in lowest terms, both parts without leading zeros: "18/8" gives "9/4", "0/35"
// gives "0/1". Exact for any length. Throws DigitStringError when a part is empty or not a digit
// string, and for "0/0".
std::string ReduceFraction(std::string_view s);

// Splits at the first "/". Without one the numerator is empty and the denominator is all of s.
FractionParts SplitFraction(std::string_view s);

// Greatest common divisor in unsigned 32-bit arithmetic; Gcd(0, b) is b and Gcd(a, 0) is a.
std::uint32_t Gcd(std::uint32_t a, std::uint32_t b);

}  // namespace kestrum
