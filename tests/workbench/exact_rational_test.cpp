/*
 * Checks exact signed rationals: MakeRational builds a reduced value from sign and digit texts,
 * ReadDecimal reads decimal texts, Add, Subtract, Multiply and Divide combine two values, and
 * FractionText and RoundHalfAway turn a value back into text. Q is the test's own reader that
 * turns "-a/b" texts into MakeRational calls, so expected values are built the same way as the
 * results and compared with ==.
 */
#include "workbench/exact_rational.h"

#include <gtest/gtest.h>

#include <string>

#include "workbench/digit_strings.h"

namespace kestrum {
namespace {

// Q strips one leading '-' and splits at the first slash; without a slash it calls the
// two-argument MakeRational. It checks nothing else, so any bad digit text is left to
// MakeRational.
ExactRational Q(const char* text) {
  const std::string s(text);
  const bool negative = s.starts_with('-');
  const std::size_t slash = s.find('/');
  const std::size_t start = negative ? 1 : 0;
  if (slash == std::string::npos) return MakeRational(negative, s.substr(start));
  return MakeRational(negative, s.substr(start, slash - start), s.substr(slash + 1));
}

// Negative zero loses its sign and becomes "0/1", leading zeros vanish (007/0014 is 1/2), and a
// zero denominator throws DigitStringError.
TEST(ExactRational, MakeRationalReducesAndKeepsZeroUnsigned) {
  EXPECT_EQ(FractionText(Q("18/8")), "9/4");
  EXPECT_EQ(FractionText(Q("-18/8")), "-9/4");
  EXPECT_EQ(FractionText(Q("-0/7")), "0/1");
  EXPECT_EQ(FractionText(Q("007/0014")), "1/2");
  EXPECT_THROW(Q("1/0"), DigitStringError);
}

// Digits are required on both sides of any point. A failed read converts to false, and a
// successful one compares equal to the Q value.
TEST(ExactRational, ReadDecimalTakesDigitsWithAnOptionalPoint) {
  EXPECT_EQ(ReadDecimal("12.50"), Q("25/2"));
  EXPECT_EQ(ReadDecimal("0.125"), Q("1/8"));
  EXPECT_EQ(ReadDecimal("007"), Q("7"));
  for (const char* bad : {"", ".5", "5.", "1.2.3", "-1", "1e3", "1,5", " 1"}) {
    EXPECT_FALSE(ReadDecimal(bad)) << bad;
  }
}

// Expected sum, difference, product and quotient of a and b, as Q texts.
struct ArithmeticCase {
  const char* a;
  const char* b;
  const char* sum;
  const char* difference;
  const char* product;
  const char* quotient;
};

// Worked by hand.
TEST(ExactRational, ArithmeticWithSigns) {
  const ArithmeticCase cases[] = {
      {"1/2", "1/3", "5/6", "1/6", "1/6", "3/2"},
      {"1/3", "1/2", "5/6", "-1/6", "1/6", "2/3"},
      {"-3/4", "1/4", "-1/2", "-1", "-3/16", "-3"},
      {"-3/4", "-1/4", "-1", "-1/2", "3/16", "3"},
      {"5", "-5", "0", "10", "-25", "-1"},
      {"0", "7/9", "7/9", "-7/9", "0", "0"},
      {"123456789012345678901", "1/10", "1234567890123456789011/10", "1234567890123456789009/10",
       "123456789012345678901/10", "1234567890123456789010"},
  };
  for (const ArithmeticCase& c : cases) {
    EXPECT_EQ(Add(Q(c.a), Q(c.b)), Q(c.sum)) << c.a << " + " << c.b;
    EXPECT_EQ(Subtract(Q(c.a), Q(c.b)), Q(c.difference)) << c.a << " - " << c.b;
    EXPECT_EQ(Multiply(Q(c.a), Q(c.b)), Q(c.product)) << c.a << " * " << c.b;
    EXPECT_EQ(Divide(Q(c.a), Q(c.b)), Q(c.quotient)) << c.a << " / " << c.b;
  }
  // Dividing by zero gives an empty result instead of throwing, even when the zero is written as
  // -0/3.
  EXPECT_FALSE(Divide(Q("1"), Q("0")));
  EXPECT_FALSE(Divide(Q("1"), Q("-0/3")));
}

struct RoundingCase {
  const char* value;
  int places;
  const char* text;
};

// Worked: 1/8 is 0.125 and ties to 0.13, while -1/8 goes to -0.13. A value that rounds to zero
// drops its sign ("0.00"). A carry can add a digit, as 99999/10 becomes 10000. With zero places no
// point is written.
TEST(ExactRational, RoundHalfAwayFromZero) {
  const RoundingCase cases[] = {
      {"1/8", 2, "0.13"},     // 0.125: a tie goes up
      {"-1/8", 2, "-0.13"},   // and away from zero below zero
      {"101/8", 2, "12.63"},  // 12.625
      {"-101/8", 2, "-12.63"},
      {"5/2", 0, "3"},
      {"7/2", 0, "4"},
      {"-5/2", 0, "-3"},
      {"-7/2", 0, "-4"},
      {"5/2", 1, "2.5"},
      {"1249/1000", 2, "1.25"},  // 1.249: not a tie
      {"1/3", 5, "0.33333"},
      {"2/3", 5, "0.66667"},
      {"2/3", 0, "1"},
      {"1/3", 0, "0"},
      {"-1/1000", 2, "0.00"},  // rounds to zero: no sign
      {"0", 3, "0.000"},
      {"999/1000", 2, "1.00"},
      {"99999/10", 0, "10000"},
      {"185", 2, "185.00"},
      {"1/200000000000000000000", 20, "0.00000000000000000001"},
  };
  for (const RoundingCase& c : cases) {
    EXPECT_EQ(RoundHalfAway(Q(c.value), c.places), c.text) << c.value << " to " << c.places;
  }
}

}  // namespace
}  // namespace kestrum
