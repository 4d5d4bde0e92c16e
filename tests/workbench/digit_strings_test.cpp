/*
 * Checks the decimal-string arithmetic (product, sum, difference, quotient with remainder, zero
 * stripping, fraction reduction and splitting, 32-bit gcd) first against cases worked by hand and
 * then against GMP on random inputs. Operands are plain digit strings, and texts holding any other
 * character must raise DigitStringError. DivideDigits is the only call that takes a RecordingSink,
 * and it is expected to write to it only for a zero divisor. In the randomised tests, DigitSource
 * draws each operand once, hands the same text to the function under test and to the GMP wrapper
 * Big, and compares the two decimal results.
 */
#include "workbench/digit_strings.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

// Builds the long runs of nines and zeros that push carries and borrows across the 17-digit chunks
// the cases refer to.
std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// Two operand texts and the expected result. The SplitFraction test reuses it as the input text,
// the expected numerator and the expected denominator.
struct BinaryCase {
  std::string a;
  std::string b;
  std::string expected;
};

// The product has len(a)+len(b) digits, less one leading zero when there is one. "12"*"34" is the
// four digits 0408 and comes back as "408". "12"*"0" is 000 and comes back as "00". "5"*"2" has no
// leading zero and keeps both digits.
TEST(DigitStrings, MultiplyDigitsRemovesAtMostOneLeadingZero) {
  const BinaryCase cases[] = {
      {"12", "34", "408"},
      {"99", "99", "9801"},
      {"0", "5", "0"},
      {"12", "0", "00"},
      {"00", "12", "000"},
      {"012", "34", "0408"},
      {"0", "0", "0"},
      {"1", "1", "1"},
      {"5", "2", "10"},
      {"123456789", "987654321", "121932631112635269"},
      {Repeat('9', 20), Repeat('9', 20), Repeat('9', 19) + "8" + Repeat('0', 19) + "1"},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(MultiplyDigits(c.a, c.b), c.expected) << c.a << " * " << c.b;
  }
}

// Unlike the product, the sum is stripped of every leading zero: "007"+"5" gives "12". An empty
// operand counts as zero.
TEST(DigitStrings, AddDigitsCarriesAcrossChunks) {
  const BinaryCase cases[] = {
      {"5", "7", "12"},
      {"0", "0", "0"},
      {"007", "5", "12"},
      {"", "5", "5"},
      // A carry out of a full chunk when the length is a multiple of 17.
      {Repeat('9', 17), "1", "1" + Repeat('0', 17)},
      {"1", Repeat('9', 17), "1" + Repeat('0', 17)},
      // The carry out of the lower chunk into one leading digit.
      {Repeat('9', 18), "1", "1" + Repeat('0', 18)},
      // A carry through two chunks.
      {Repeat('9', 34), "1", "1" + Repeat('0', 34)},
      {"1" + Repeat('0', 16) + "5", "5", "1" + Repeat('0', 15) + "10"},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(AddDigits(c.a, c.b), c.expected) << c.a << " + " << c.b;
  }
}

// The difference is stripped to its value, "123"-"0099" gives "24", and an empty minus an empty
// gives "0".
TEST(DigitStrings, SubtractDigitsBorrowsAcrossChunks) {
  // Exactly 17 digits, one full chunk, so equal middle chunks force the borrow to travel through
  // them.
  const std::string middle = "12345678901234567";
  const BinaryCase cases[] = {
      {"1" + Repeat('0', 17), "1", Repeat('9', 17)},
      {"5", "5", "0"},
      {"1000", "1", "999"},
      {"123", "0099", "24"},
      {"10", "010", "0"},
      {"", "", "0"},
      // 35 digits: the lowest chunk borrows and the middle chunks are equal, so the borrow has
      // to pass through the middle chunk into the leading digit.
      {"1" + middle + Repeat('0', 17), middle + Repeat('0', 16) + "1", Repeat('9', 34)},
      {"2" + Repeat('0', 34), "1", "1" + Repeat('9', 34)},
  };
  for (const BinaryCase& c : cases) {
    EXPECT_EQ(SubtractDigits(c.a, c.b), c.expected) << c.a << " - " << c.b;
  }
}

// The comparison is by value, not by text length. "5"-"10" and ""-"1" both throw, because the
// empty text counts as zero.
TEST(DigitStrings, SubtractDigitsRejectsALargerSubtrahend) {
  const std::pair<std::string, std::string> cases[] = {
      {"4", "5"},
      {"1" + Repeat('0', 17), "1" + Repeat('0', 16) + "1"},
      {"5", "10"},
      {"", "1"},
  };
  for (const auto& [a, b] : cases) {
    EXPECT_THROW(SubtractDigits(a, b), DigitStringError) << a << " - " << b;
  }
}

// Worked: "0012" loses both zeros, while "000" and "" both become "0". Trailing zeros as in "100"
// stay.
TEST(DigitStrings, StripZerosLeavesAtLeastOneDigit) {
  const std::pair<const char*, const char*> cases[] = {
      {"0012", "12"}, {"000", "0"}, {"", "0"}, {"12", "12"}, {"100", "100"}, {"0", "0"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(StripZeros(text), expected) << text;
  }
}

// Expected quotient and remainder texts for one division.
struct DivisionCase {
  std::string a;
  std::string b;
  std::string quotient;
  std::string remainder;
};

// Quotients and remainders come back stripped ("0100"/"007" gives "14" and "2"), except that a
// divisor whose value is 1 returns the dividend text untouched ("008"). A dividend shorter than
// the divisor yields quotient "0" and the stripped dividend as remainder. No case may write to the
// sink.
TEST(DigitStrings, DivideDigitsGivesQuotientAndRemainder) {
  const DivisionCase cases[] = {
      {"9", "4", "2", "1"},
      {"100", "7", "14", "2"},
      {"8", "1", "8", "0"},
      {"42", "42", "1", "0"},
      {"41", "42", "0", "41"},
      {"90", "9", "10", "0"},
      {"999", "999", "1", "0"},
      {"1000", "999", "1", "1"},
      {"123456789012345678901234567890", "987654321", "124999998873437499901", "574845669"},
      // A divisor of 1 hands back the dividend as it came.
      {"008", "1", "008", "0"},
      {"008", "001", "008", "0"},
      // Leading zeros and a dividend shorter than the divisor.
      {"0100", "007", "14", "2"},
      {"3", "04", "0", "3"},
      {"9", "0004", "2", "1"},
  };
  for (const DivisionCase& c : cases) {
    RecordingSink sink;
    const DigitQuotient result = DivideDigits(c.a, c.b, sink);
    EXPECT_EQ(result.Quotient, c.quotient) << c.a << " / " << c.b;
    EXPECT_EQ(result.Remainder, c.remainder) << c.a << " / " << c.b;
    EXPECT_TRUE(sink.Messages.empty()) << c.a << " / " << c.b;
  }
}

// A divisor whose value is zero, written as "0", "000" or the empty text, gets one fixed message.
// The result still comes back, with quotient "0" and the stripped dividend as remainder.
TEST(DigitStrings, DivideDigitsByZeroShowsOneMessage) {
  for (const char* divisor : {"0", "000", ""}) {
    RecordingSink sink;
    const DigitQuotient result = DivideDigits("0100", divisor, sink);
    ASSERT_EQ(sink.Messages.size(), 1u) << divisor;
    EXPECT_EQ(sink.Messages[0], "除数不能为0，结果无效");
    EXPECT_EQ(result.Quotient, "0");
    EXPECT_EQ(result.Remainder, "100");
  }
}

// A sign, a space at either end, a decimal point, or a stray letter deep inside a 41-digit text
// must each raise DigitStringError from all four operations. DivideDigits must throw rather than
// report through the sink.
TEST(DigitStrings, ArithmeticRejectsTextsThatAreNotDigitStrings) {
  RecordingSink sink;
  // The std::function wrappers let one loop send every bad pair through all four operations.
  const std::function<void(const std::string&, const std::string&)> operations[] = {
      [](const std::string& a, const std::string& b) { MultiplyDigits(a, b); },
      [](const std::string& a, const std::string& b) { AddDigits(a, b); },
      [](const std::string& a, const std::string& b) { SubtractDigits(a, b); },
      [&sink](const std::string& a, const std::string& b) { DivideDigits(a, b, sink); },
  };
  const std::pair<std::string, std::string> cases[] = {
      {"12a", "3"}, {"3", "-1"}, {"+5", "3"}, {" 5", "3"}, {"5", "3 "}, {"1.5", "1"},
      {Repeat('1', 20) + "x" + Repeat('1', 20), "1"},
  };
  for (const auto& operation : operations) {
    for (const auto& [a, b] : cases) {
      EXPECT_THROW(operation(a, b), DigitStringError) << a << ", " << b;
    }
  }
  EXPECT_TRUE(sink.Messages.empty());
}

// Worked: 18/8 has gcd 2 and becomes 9/4. A zero numerator gives "0/1", and "5/0" gives "1/0"
// because gcd(5,0) is 5. The large cases go past the signed 32-bit range, so the reduction must
// work on the digit strings.
TEST(DigitStrings, ReduceFractionGivesLowestTerms) {
  const std::pair<std::string, std::string> cases[] = {
      {"18/8", "9/4"},
      {"0/35", "0/1"},
      {"7/7", "1/1"},
      {"5/0", "1/0"},
      {"018/08", "9/4"},
      {"9/4", "9/4"},
      // Beyond the signed 32-bit range.
      {"2147483648/2", "1073741824/1"},
      {"4294967296/4294967297", "4294967296/4294967297"},
      // The largest product the fraction exercises can make: (999998 + 999998/999999) times
      // (999997 + 999997/999998), and their difference.
      {"999995000006999998000000/999997000002", "999997000001000000/999999"},
      {"1/999997000002", "1/999997000002"},
  };
  for (const auto& [fraction, expected] : cases) {
    EXPECT_EQ(ReduceFraction(fraction), expected) << fraction;
  }
}

// Rejected: a missing side, no slash, a second slash, non-digits, and a value of 0/0 however many
// zeros it is written with. "5/0" above is accepted.
TEST(DigitStrings, ReduceFractionRejectsPartsThatAreNotDigitStrings) {
  for (const char* fraction :
       {"12a/4", "-18/8", "+18/8", " 18/8", "18/8 ", "18/", "/8", "18", "", "1/2/3", "0/0", "00/0"}) {
    EXPECT_THROW(ReduceFraction(fraction), DigitStringError) << fraction;
  }
}

// Only the first slash divides the text. Without a slash the whole text is the denominator and the
// numerator is empty, and everything after the first slash, further slashes included, goes to the
// denominator.
TEST(DigitStrings, SplitFractionCutsAtTheFirstSlash) {
  const BinaryCase cases[] = {
      {"9/4", "9", "4"}, {"12", "", "12"}, {"/", "", ""}, {"1/2/3", "1", "2/3"}, {"", "", ""},
  };
  for (const BinaryCase& c : cases) {
    const FractionParts parts = SplitFraction(c.a);
    EXPECT_EQ(parts.Numerator, c.b) << c.a;
    EXPECT_EQ(parts.Denominator, c.expected) << c.a;
  }
}

// Gcd(0,0) is 0 and Gcd(0,n) is n. The largest case uses the full unsigned 32-bit range,
// 4294967295, so no signed arithmetic may be involved.
TEST(DigitStrings, GcdOfUnsigned32BitNumbers) {
  const std::uint32_t cases[][3] = {
      {18, 8, 2}, {8, 18, 2}, {0, 5, 5}, {5, 0, 5}, {0, 0, 0}, {17, 5, 1},
      {4294967295u, 65535, 65535}, {4294967295u, 4294967295u, 4294967295u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Gcd(c[0], c[1]), c[2]) << c[0] << ", " << c[1];
  }
}

// GMP integers as the oracle for the randomised cross-check.
class Big {
 public:
  Big() { mpz_init(value_); }
  // The digit texts handed in are plain decimal, so base 10 parsing takes them whole.
  explicit Big(const std::string& digits) { mpz_init_set_str(value_, digits.c_str(), 10); }
  ~Big() { mpz_clear(value_); }
  // Copying is blocked because an mpz_t owns its limbs, and two copies would each clear them in
  // their destructors.
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  // Returns the mpz pointer so the object can be both operand and result of mpz_* calls.
  mpz_ptr Get() { return value_; }
  // mpz_sizeinbase can overstate the base-10 length by one, and two more bytes cover a minus sign
  // and the terminator. The string is therefore cut at the first NUL rather than at the computed
  // size.
  std::string Text() const {
    std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value_);
    text.resize(text.find('\0'));
    return text;
  }

 private:
  mpz_t value_;
};

// Random digit strings of 1 to `maxLength` digits without leading zeros. Runs of nines and zeros
// are drawn often, so that carries and borrows cross chunk boundaries.
class DigitSource {
 public:
  // A fixed seed makes every run draw the same operands, so a failure can be reproduced.
  explicit DigitSource(std::uint64_t seed) : engine_(seed) {}

  // Style 0 draws uniform digits, style 1 makes each digit a nine nine times in ten, and style 2
  // makes each digit a zero nine times in ten. The first digit is then forced into 1..9, so no
  // text has a leading zero and none has the value zero. In style 1 it becomes '9' two times in
  // ten.
  std::string Next(int maxLength) {
    const int length = std::uniform_int_distribution<int>(1, maxLength)(engine_);
    const int style = std::uniform_int_distribution<int>(0, 2)(engine_);
    std::string digits;
    for (int i = 0; i < length; ++i) {
      int digit = std::uniform_int_distribution<int>(0, 9)(engine_);
      if (style == 1 && Chance(9)) digit = 9;
      if (style == 2 && Chance(9)) digit = 0;
      digits += static_cast<char>('0' + digit);
    }
    digits[0] = static_cast<char>('1' + std::uniform_int_distribution<int>(0, 8)(engine_));
    if (style == 1 && Chance(2)) digits[0] = '9';
    return digits;
  }

 private:
  // True with probability inTen/10, since the draw is uniform on 0..9.
  bool Chance(int inTen) { return std::uniform_int_distribution<int>(0, 9)(engine_) < inTen; }
  std::mt19937_64 engine_;
};

// Because b never has the value zero, DivideDigits must never write to the sink here. Both
// operands are positive, so the truncating mpz_tdiv_qr matches the quotient and remainder the
// digit code gives.
TEST(DigitStrings, AgreesWithGmpOnRandomNumbersOfUpTo60Digits) {
  DigitSource source(20261213);
  RecordingSink sink;
  for (int round = 0; round < 3000; ++round) {
    const std::string a = source.Next(60);
    const std::string b = source.Next(60);
    Big bigA(a);
    Big bigB(b);
    Big product, sum, difference, quotient, remainder;
    mpz_mul(product.Get(), bigA.Get(), bigB.Get());
    mpz_add(sum.Get(), bigA.Get(), bigB.Get());
    mpz_sub(difference.Get(), bigA.Get(), bigB.Get());
    mpz_tdiv_qr(quotient.Get(), remainder.Get(), bigA.Get(), bigB.Get());

    EXPECT_EQ(MultiplyDigits(a, b), product.Text()) << a << " * " << b;
    EXPECT_EQ(AddDigits(a, b), sum.Text()) << a << " + " << b;
    // SubtractDigits throws when the subtrahend is larger, so a negative GMP difference is negated
    // and the operands are swapped.
    if (mpz_sgn(difference.Get()) >= 0) {
      EXPECT_EQ(SubtractDigits(a, b), difference.Text()) << a << " - " << b;
    } else {
      mpz_neg(difference.Get(), difference.Get());
      EXPECT_EQ(SubtractDigits(b, a), difference.Text()) << b << " - " << a;
    }
    const DigitQuotient division = DivideDigits(a, b, sink);
    EXPECT_EQ(division.Quotient, quotient.Text()) << a << " / " << b;
    EXPECT_EQ(division.Remainder, remainder.Text()) << a << " / " << b;
  }
  EXPECT_TRUE(sink.Messages.empty());
}

// The common factor has up to 20 digits and each cofactor up to 40, so the texts reach 60 digits.
// GMP's gcd followed by exact division gives the expected lowest terms, and the denominator is
// never zero.
TEST(DigitStrings, ReduceFractionAgreesWithGmpOnRandomFractions) {
  DigitSource source(31);
  for (int round = 0; round < 1000; ++round) {
    // A common factor times two cofactors, so that most fractions do reduce.
    Big factor(source.Next(20));
    Big numerator(source.Next(40));
    Big denominator(source.Next(40));
    mpz_mul(numerator.Get(), numerator.Get(), factor.Get());
    mpz_mul(denominator.Get(), denominator.Get(), factor.Get());
    // Text() of a positive product has no leading zeros or sign, so the fraction text is a valid
    // ReduceFraction input.
    const std::string fraction = numerator.Text() + "/" + denominator.Text();

    Big divisor;
    mpz_gcd(divisor.Get(), numerator.Get(), denominator.Get());
    mpz_divexact(numerator.Get(), numerator.Get(), divisor.Get());
    mpz_divexact(denominator.Get(), denominator.Get(), divisor.Get());
    EXPECT_EQ(ReduceFraction(fraction), numerator.Text() + "/" + denominator.Text()) << fraction;
  }
}

}  // namespace
}  // namespace kestrum
