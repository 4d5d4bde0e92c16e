/*
 * Checks ReadPlainExercise against two tables. Each accepted text, in ASCII or full-width digits,
 * signs and brackets, must give an exact value, a kind, a count of places and whether it is a
 * division of two whole numbers. The second table lists texts that must be refused.
 */
#include "workbench/exercise_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrum {
namespace {

constexpr ExerciseKind kWhole = ExerciseKind::kWholeNumbers;
constexpr ExerciseKind kDecimal = ExerciseKind::kDecimals;
constexpr ExerciseKind kFraction = ExerciseKind::kFractions;

// One accepted text. In the table, decimal sums, differences and quotients take the wider
// operand's places, and products add them: "12.34×5.6" has 3. Fraction sums and differences take
// the most denominator digits plus one, and products add the digits.
struct ReadingCase {
  const char* text;
  const char* value;  // reduced fraction, by hand
  ExerciseKind kind;
  int places;
  bool division;  // two whole numbers divided
};

TEST(ExerciseReading, ValueKindAndPlaces) {
  const ReadingCase cases[] = {
      {"37×5", "185/1", kWhole, 0, false},
      {"17÷5", "17/5", kWhole, 0, true},
      {"17/5", "17/5", kWhole, 0, true},
      {"１７ ÷ ５", "17/5", kWhole, 0, true},
      {"2+3*4", "14/1", kWhole, 0, false},
      {"(2+3)*4", "20/1", kWhole, 0, false},
      {"12－5－3", "4/1", kWhole, 0, false},  // left to right
      {"48÷4÷2", "6/1", kWhole, 0, false},
      {"3－5", "-2/1", kWhole, 0, false},
      {"-3×-2", "6/1", kWhole, 0, false},
      {"（1＋2）×3", "9/1", kWhole, 0, false},
      {"5.05÷0.4", "101/8", kDecimal, 2, false},
      {"12.34×5.6", "8638/125", kDecimal, 3, false},
      {"12.3－5.67", "663/100", kDecimal, 2, false},
      {"7÷0.125", "56/1", kDecimal, 3, false},
      {"1.5×2.25＋0.1", "139/40", kDecimal, 3, false},
      {"(1+1/2)＋(3/4)", "9/4", kFraction, 2, false},
      {"(3+45/67)－(2+1/3)", "269/201", kFraction, 3, false},
      {"(2/5)×(1/2)", "1/5", kFraction, 2, false},
      {"(10+3/4)÷(1/2)", "43/2", kFraction, 2, false},
      {"(1+1/2)+(3/4)", "9/4", kFraction, 2, false},  // ASCII: the brackets tell it
      {"(1/2)＋(1/3)＋(1/6)", "1/1", kFraction, 2, false},
      {"(1/12)×(1/3)×(1/4)", "1/144", kFraction, 4, false},
  };
  for (const ReadingCase& c : cases) {
    const std::optional<PlainExercise> read = ReadPlainExercise(c.text);
    // ASSERT stops the test here, because the next lines dereference the result.
    ASSERT_TRUE(read) << c.text;
    // The value is compared as FractionText's reduced fraction, so "5.05÷0.4" = 505/40 must print
    // as "101/8".
    EXPECT_EQ(FractionText(read->Value), c.value) << c.text;
    EXPECT_EQ(read->Kind, c.kind) << c.text;
    EXPECT_EQ(read->Places, c.places) << c.text;
    EXPECT_EQ(read->Division.has_value(), c.division) << c.text;
  }
}

TEST(ExerciseReading, NotPlain) {
  for (const char* text : {"", "  ", "sin(1)", "2^3", "x+1", "1÷0", "(1/2)÷(0/3)", "(1+2", "1+2)",
                           "1+", "*3", "1..2", "2(3)", "1e3", "3%", "二+1"}) {
    EXPECT_FALSE(ReadPlainExercise(text)) << text;
  }
}

}  // namespace
}  // namespace kestrum
