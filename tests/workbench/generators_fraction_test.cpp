/*
 * Tests GenerateFractionExercises and FractionResult against exact rationals from GMP. Generate
 * runs the generator into a fresh Sheet with a seeded RandomSource, then reads the blocks back.
 * Each written operand "(W+N/D)" or "(N/D)" is parsed into a Mixed, turned into a Rational and
 * combined with the written operation. The expected answer has the same shape the generator
 * writes: a reduced fraction, a mixed form when above one, then a rounded decimal. Other tests
 * replay the seed's draws, check ranges and digit counts, keep differences non-negative and check
 * that a zero digit count is reported.
 */
#include <gmp.h>
#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "workbench/generated_sheet.h"
#include "workbench/generators.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

// The first four values index kSignBytes, Combine's table and kOperationChar in the same order.
// kMix only serves as the Operation setting that lets the generator mix all four.
enum { kAdd, kSub, kMul, kDiv, kMix };

// An exact rational number, GMP's mpq.
class Rational {
 public:
  // mpq_init sets the value to 0/1, so a default Rational is a valid zero target for Combine.
  Rational() { mpq_init(value_); }
  // The whole part is folded into the numerator, so (1, 1, 2) gives 3/2. mpq_set_si does not
  // reduce, so mpq_canonicalize is needed before numerator and denominator are read.
  Rational(long whole, long numerator, long denominator) : Rational() {
    mpq_set_si(value_, whole * denominator + numerator, static_cast<unsigned long>(denominator));
    mpq_canonicalize(value_);
  }
  // The mpq_t owns GMP memory freed in the destructor, so a copy would free it twice. Copying is
  // refused for that reason.
  Rational(const Rational&) = delete;
  Rational& operator=(const Rational&) = delete;
  ~Rational() { mpq_clear(value_); }

  // The operation must be 0..3, in the order add, subtract, multiply, divide. GMP leaves the
  // result in lowest terms, with a positive denominator.
  static void Combine(int operation, Rational& result, const Rational& a, const Rational& b) {
    using Function = void (*)(mpq_ptr, mpq_srcptr, mpq_srcptr);
    const Function functions[] = {mpq_add, mpq_sub, mpq_mul, mpq_div};
    functions[operation](result.value_, a.value_, b.value_);
  }

  int Sign() const { return mpq_sgn(value_); }
  std::string Numerator() const { return Text(mpq_numref(value_)); }
  std::string Denominator() const { return Text(mpq_denref(value_)); }
  // "q+r/d" for n/d above 1.
  bool IsAboveOne() const { return mpz_cmp(mpq_numref(value_), mpq_denref(value_)) > 0; }
  // Floor division splits n/d into quotient and remainder: 9/4 gives "2+1/4".
  std::string MixedForm() const {
    mpz_t quotient;
    mpz_t remainder;
    mpz_inits(quotient, remainder, nullptr);
    mpz_fdiv_qr(quotient, remainder, mpq_numref(value_), mpq_denref(value_));
    std::string text = Text(quotient) + "+" + Text(remainder) + "/" + Denominator();
    mpz_clears(quotient, remainder, nullptr);
    return text;
  }
  // A value not below 0 rounded half away from zero to `places` decimals, "%.Nf" style.
  std::string Rounded(int places) const {
    mpz_t scaled;
    mpz_t remainder;
    mpz_inits(scaled, remainder, nullptr);
    mpz_ui_pow_ui(scaled, 10, static_cast<unsigned long>(places));
    mpz_mul(scaled, scaled, mpq_numref(value_));
    mpz_fdiv_qr(scaled, remainder, scaled, mpq_denref(value_));
    mpz_mul_2exp(remainder, remainder, 1);
    if (mpz_cmp(remainder, mpq_denref(value_)) >= 0) mpz_add_ui(scaled, scaled, 1);
    std::string digits = Text(scaled);
    mpz_clears(scaled, remainder, nullptr);
    const std::size_t point = static_cast<std::size_t>(places);
    if (digits.size() <= point) digits.insert(0, point + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.end() - places, '.');
    return digits;
  }

 private:
  // mpz_sizeinbase can count one digit too many, and the extra two bytes hold a sign and the
  // terminating NUL. Cutting at the first NUL removes the unused tail.
  static std::string Text(mpz_srcptr number) {
    std::string text(mpz_sizeinbase(number, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, number);
    text.resize(text.find('\0'));
    return text;
  }
  mpq_t value_;
};

// The digit counts are text lengths, so tests can check the width of what was written.
// wholeWritten records whether a "W+" appeared at all.
struct Mixed {
  long whole = 0;
  long numerator = 0;
  long denominator = 0;
  int numeratorDigits = 0;
  int denominatorDigits = 0;
  bool wholeWritten = false;
};

// The whole text must be a number, or the test fails. -1 is what remains when nothing parses.
long ReadWhole(std::string_view text) {
  long value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// "(W+N/D)" or "(N/D)".
Mixed ReadMixed(const std::string& text) {
  Mixed mixed;
  EXPECT_TRUE(text.size() > 2 && text.front() == '(' && text.back() == ')') << text;
  std::string_view inner = std::string_view(text).substr(1, text.size() - 2);
  const std::size_t plus = inner.find('+');
  if (plus != std::string_view::npos) {
    mixed.wholeWritten = true;
    mixed.whole = ReadWhole(inner.substr(0, plus));
    inner.remove_prefix(plus + 1);
  }
  const std::size_t slash = inner.find('/');
  EXPECT_NE(slash, std::string_view::npos) << text;
  mixed.numeratorDigits = static_cast<int>(slash);
  mixed.denominatorDigits = static_cast<int>(inner.size() - slash - 1);
  mixed.numerator = ReadWhole(inner.substr(0, slash));
  mixed.denominator = ReadWhole(inner.substr(slash + 1));
  return mixed;
}

// The exact reduced result from GMP, its mixed form above 1, and the decimal result rounded half
// away from zero.
std::string ExpectedAnswer(const WrittenExercise& e, int places1, int places2) {
  const Mixed a = ReadMixed(e.First);
  const Mixed b = ReadMixed(e.Second);
  const Rational x(a.whole, a.numerator, a.denominator);
  const Rational y(b.whole, b.numerator, b.denominator);
  Rational result;
  Rational::Combine(e.Operation, result, x, y);
  std::string answer = result.Numerator() + "/" + result.Denominator() + " = ";
  if (result.IsAboveOne()) answer += result.MixedForm() + " = ";
  // Products add the digit counts, and the other operations take the larger count plus one.
  const int places = e.Operation == kMul ? places1 + places2 : std::max(places1, places2) + 1;
  return answer + result.Rounded(places);
}

ExerciseSettings FractionSettings(const RangeCase& c, int operation, int count = 0) {
  return RangeSettings(ExerciseType::kFraction, c, operation, count);
}

std::vector<WrittenExercise> Generate(const ExerciseSettings& settings, std::uint64_t seed) {
  Sheet sheet;
  RandomSource random(seed);
  RecordingSink sink;
  GenerateFractionExercises(settings, sheet, random, sink);
  return ReadBlocks(sheet);
}

long PowerOfTen(int exponent) {
  long power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// The whole part lies in [minimum, maximum) and is written only when nonzero. The fraction is
// proper, and both its parts have exactly `digits` digits. With 2 digits, the numerator is at
// least 10 and the denominator below 99.
void ExpectInRange(const Mixed& mixed, int minimum, int maximum, int digits,
                   const std::string& text) {
  EXPECT_GE(mixed.whole, minimum) << text;
  EXPECT_LT(mixed.whole, maximum) << text;
  EXPECT_EQ(mixed.wholeWritten, mixed.whole != 0) << text;
  EXPECT_LT(mixed.numerator, mixed.denominator) << text;
  EXPECT_EQ(mixed.numeratorDigits, digits) << text;
  EXPECT_EQ(mixed.denominatorDigits, digits) << text;
  EXPECT_GE(mixed.numerator, PowerOfTen(digits - 1)) << text;
  // Numerators and denominators never reach the largest number of their digits.
  EXPECT_LT(mixed.denominator, PowerOfTen(digits) - 1) << text;
}

TEST(FractionExercises, WholePartsAndFractionsLieInTheirRanges) {
  const RangeCase cases[] = {
      {0, 10, 0, 1, 2, 1},  // what the window sets for fractions: the second is "(n/d)"
      {5, 8, 2, 4, 1, 3},   // a minimum counts
      {0, 1, 0, 1, 1, 1},
      {999000, 999999, 999990, 999999, 6, 6},
  };
  for (const RangeCase& c : cases) {
    for (const WrittenExercise& e : Generate(FractionSettings(c, kMix), 13)) {
      const std::string text = e.First + kSignBytes[e.Operation] + e.Second;
      ExpectInRange(ReadMixed(e.First), c.min1, c.max1, c.places1, text);
      ExpectInRange(ReadMixed(e.Second), c.min2, c.max2, c.places2, text);
    }
  }
}

// The replay must draw in the generator's order: both wholes, both denominators, then both
// numerators. Each pair is swapped to make the fraction proper, and all six values are drawn again
// when either fraction would equal one.
TEST(FractionExercises, TheWindowsRangesDrawTheSameExercisesAsEver) {
  // Before a minimum counted, a whole part was Random(maximum - minimum); then come the two
  // denominators and the two numerators, each Random(Hi - Lo) + Lo.
  const std::uint64_t seed = 99;
  const std::vector<WrittenExercise> exercises =
      Generate(FractionSettings({0, 10, 0, 1, 2, 1}, kAdd, 100), seed);
  ASSERT_EQ(exercises.size(), 100u);
  RandomSource replay(seed);
  for (const WrittenExercise& e : exercises) {
    Mixed a;
    Mixed b;
    do {
      a.whole = replay.Random(10);
      b.whole = replay.Random(1);
      // For two digits, Random(89) + 10 gives denominators and numerators from 10 up.
      a.denominator = replay.Random(89) + 10;
      b.denominator = replay.Random(8) + 1;
      a.numerator = replay.Random(89) + 10;
      b.numerator = replay.Random(8) + 1;
      if (a.denominator < a.numerator) std::swap(a.denominator, a.numerator);
      if (b.denominator < b.numerator) std::swap(b.denominator, b.numerator);
    } while (a.denominator == a.numerator || b.denominator == b.numerator);
    std::string first = "(";
    if (a.whole != 0) first.append(std::to_string(a.whole)).append("+");
    first.append(std::to_string(a.numerator)).append("/");
    first.append(std::to_string(a.denominator)).append(")");
    std::string second = "(";
    second.append(std::to_string(b.numerator)).append("/");
    second.append(std::to_string(b.denominator)).append(")");
    EXPECT_EQ(e.First, first);
    EXPECT_EQ(e.Second, second);
  }
}

// Seed 23 with kMix must give every operation at least once, which the sign counts check. The
// large cases rely on GMP, because the unreduced values pass 64 bits.
TEST(FractionExercises, EveryAnswerMatchesAnExactComputation) {
  const RangeCase cases[] = {
      {0, 10, 0, 1, 2, 1},
      {0, 10, 0, 10, 1, 1},
      {0, 100, 0, 100, 3, 2},
      // Six digits in both spins with whole parts up to 999998: the unreduced results reach
      // 25 digits, and improper numerators pass 2^31.
      {999000, 999999, 999000, 999999, 6, 6},
      {0, 999999, 0, 999999, 6, 6},
      {0, 2, 0, 2, 6, 5},
  };
  for (const RangeCase& c : cases) {
    int signs[4] = {};
    for (const WrittenExercise& e : Generate(FractionSettings(c, kMix), 23)) {
      EXPECT_EQ(e.Answer, ExpectedAnswer(e, c.places1, c.places2))
          << e.First << kSignBytes[e.Operation] << e.Second;
      ++signs[e.Operation];
    }
    for (int op = 0; op < 4; ++op) EXPECT_GT(signs[op], 0) << op;
  }
}

// GMP confirms each written difference is not negative, independently of the answer text.
TEST(FractionExercises, ASubtractionNeverShowsANegativeResult) {
  // Equal whole parts make about half of the differences negative.
  const std::vector<WrittenExercise> exercises =
      Generate(FractionSettings({3, 4, 3, 4, 2, 2}, kSub, 0), 29);
  EXPECT_GT(exercises.size(), 300u);
  EXPECT_LT(exercises.size(), 700u);
  for (const WrittenExercise& e : exercises) {
    const Mixed a = ReadMixed(e.First);
    const Mixed b = ReadMixed(e.Second);
    const Rational x(a.whole, a.numerator, a.denominator);
    const Rational y(b.whole, b.numerator, b.denominator);
    Rational difference;
    Rational::Combine(kSub, difference, x, y);
    EXPECT_GE(difference.Sign(), 0) << e.First << " " << e.Second;
    EXPECT_EQ(e.Answer, ExpectedAnswer(e, 2, 2)) << e.First << " " << e.Second;
    EXPECT_NE(e.Answer[0], '-') << e.First << " " << e.Second;
  }
}

// The sheet already holds one closed block. A digit count of zero must add exactly one message and
// leave the counter and both areas untouched.
TEST(FractionExercises, ADigitCountOfZeroIsReportedAndWritesNothing) {
  for (const auto& [digits1, digits2] : {std::pair{0, 1}, std::pair{2, 0}, std::pair{0, 0}}) {
    Sheet sheet;
    sheet.OpenBlock();
    sheet.CloseBlock();
    RandomSource random(1);
    RecordingSink sink;
    GenerateFractionExercises(FractionSettings({0, 10, 0, 1, digits1, digits2}, kAdd), sheet,
                              random, sink);
    EXPECT_EQ(sink.Messages, (std::vector<std::string>{"分母位数必须在1到6之间"}));
    EXPECT_EQ(sheet.ExerciseCounter, 1);
    EXPECT_EQ(sheet.Exercises, (std::vector<std::string>{"1.", "***"}));
    EXPECT_EQ(sheet.Answers, sheet.Exercises);
  }
}

// FractionResult takes two "N/D" texts and an operation character and returns the reduced "N/D".
// Zero comes out as "0/1" and a whole number as "2/1".
TEST(FractionResult, CombinesFractionsExactlyInLowestTerms) {
  struct Case {
    const char* first;
    const char* second;
    char operation;
    const char* expected;
  };
  const Case cases[] = {
      {"3/2", "3/4", '+', "9/4"},
      {"3/2", "1/2", '+', "2/1"},
      {"3/4", "3/4", '-', "0/1"},
      {"3/2", "3/4", '-', "3/4"},
      {"3/2", "3/4", '*', "9/8"},
      {"3/2", "3/4", '/', "2/1"},
      {"1/2", "1/2", '+', "1/1"},
      {"5/6", "10/12", '/', "1/1"},
      // Products of two improper numerators with six-digit denominators pass 2^64.
      {"999998999999/999999", "999998999998/999999", '*', "999997999998000003000002/999998000001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FractionResult(c.first, c.second, c.operation), c.expected)
        << c.first << c.operation << c.second;
  }
}

// A fixed mt19937_64 seed makes any failing pair reproducible. Operands are written as improper
// fractions w*d+n over six-digit denominators, and results GMP finds negative are skipped, so only
// non-negative results are compared.
TEST(FractionResult, AgreesWithGmpForLargeWholePartsAndSixDigitDenominators) {
  std::mt19937_64 engine(5);
  std::uniform_int_distribution<long> wholes(0, 999998);
  std::uniform_int_distribution<long> digits(100000, 999998);
  for (int i = 0; i < 2000; ++i) {
    const long w1 = wholes(engine), d1 = digits(engine), w2 = wholes(engine), d2 = digits(engine);
    const long n1 = std::uniform_int_distribution<long>(1, d1 - 1)(engine);
    const long n2 = std::uniform_int_distribution<long>(1, d2 - 1)(engine);
    const Rational x(w1, n1, d1);
    const Rational y(w2, n2, d2);
    const std::string first = std::to_string(w1 * d1 + n1) + "/" + std::to_string(d1);
    const std::string second = std::to_string(w2 * d2 + n2) + "/" + std::to_string(d2);
    for (int operation = 0; operation < 4; ++operation) {
      Rational expected;
      Rational::Combine(operation, expected, x, y);
      if (expected.Sign() < 0) continue;
      EXPECT_EQ(FractionResult(first, second, kOperationChar[operation]),
                expected.Numerator() + "/" + expected.Denominator())
          << first << kOperationChar[operation] << second;
    }
  }
}

}  // namespace
}  // namespace kestrum
