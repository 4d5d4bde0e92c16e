/*
 * Tests the integer exercise generator by running it on a Sheet, reading every written block back
 * with ReadBlocks and checking operands, operations, answers and counts. IntegerSettings overrides
 * the kInteger defaults. Generate shares one RandomSource across repeated runs, so a second run
 * continues the same random sequence on the same sheet. Answers are checked against
 * ExpectedAnswer, worked out here with whole numbers. One test replays the RandomSource draw by
 * draw, so it pins the number and order of draws the generator makes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "workbench/generated_sheet.h"
#include "workbench/generators.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

// Operation codes as the generator writes them. kMix as the setting lets each exercise draw one of
// the first four, and ExpectedAnswer treats every code past kMul as division.
enum { kAdd, kSub, kMul, kDiv, kMix };

struct Range {
  int lowest;
  int highest;
  bool Holds(long long value) const { return value >= lowest && value <= highest; }
};

// One exercise read back from the sheet: both operands parsed as whole numbers, the operation
// code, and the answer text exactly as written.
struct IntegerExercise {
  long long a;
  int operation;
  long long b;
  std::string answer;
};

// A count of 0 asks for the generator's default, which a later test checks is 1000 exercises.
ExerciseSettings IntegerSettings(int min1, int max1, int min2, int max2, int operation, bool exact,
                                 int count = 0, int answerPlaces = 2) {
  ExerciseSettings settings = ExerciseSettings::ForType(ExerciseType::kInteger);
  settings.Min1 = min1;
  settings.Max1 = max1;
  settings.Min2 = min2;
  settings.Max2 = max2;
  settings.Operation = operation;
  settings.ExactDivision = exact;
  settings.Count = count;
  settings.AnswerPlaces = answerPlaces;
  return settings;
}

long long ReadWhole(const std::string& text) {
  // Stays -1 when parsing fails; the check also rejects text with anything after the digits, such
  // as "12 ".
  long long value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// Runs the generator `runs` times on one sheet and reads back every exercise.
std::vector<IntegerExercise> Generate(const ExerciseSettings& settings, std::uint64_t seed,
                                      Sheet& sheet, int runs = 1) {
  // One source for all runs, so the second run draws where the first stopped instead of repeating
  // it.
  RandomSource random(seed);
  RecordingSink sink;
  for (int run = 0; run < runs; ++run) GenerateIntegerExercises(settings, sheet, random, sink);
  std::vector<IntegerExercise> exercises;
  // ReadBlocks returns every block on the sheet, so a sheet passed in with earlier blocks yields
  // their exercises too.
  for (const WrittenExercise& written : ReadBlocks(sheet)) {
    exercises.push_back(
        {ReadWhole(written.First), written.Operation, ReadWhole(written.Second), written.Answer});
  }
  return exercises;
}

std::vector<IntegerExercise> Generate(const ExerciseSettings& settings, std::uint64_t seed) {
  Sheet sheet;
  return Generate(settings, seed, sheet);
}

// The answer worked out with whole numbers, a quotient rounded half away from zero.
std::string ExpectedAnswer(long long a, int operation, long long b, int answerPlaces) {
  switch (operation) {
    case kAdd:
      return std::to_string(a + b);
    case kSub:
      return std::to_string(a - b);
    case kMul:
      return std::to_string(a * b);
    default:
      break;
  }
  std::string answer;
  // Only a division with a remainder gets the whole quotient and remainder in front. 17 and 5 at 2
  // places give "3……余数2 = " plus the rounded "3.40", while 15 and 5 give just "3.00".
  if (a % b != 0) {
    answer = std::to_string(a / b) + "……余数" + std::to_string(a % b) + " = ";
  }
  return answer + RoundedQuotient(a, b, answerPlaces);
}

TEST(IntegerExercises, OperandsLieInTheirRangesLargerFirst) {
  const Range ranges[][2] = {
      {{0, 999}, {0, 99}},  // what the window sets for whole numbers
      {{5, 10}, {5, 10}},   // a minimum above 1 counts
      {{100, 200}, {3, 7}},
      {{20, 30}, {1, 1000}},  // the second range holds the larger values
      {{0, 1}, {0, 1}},       // a minimum of 0 still gives operands of at least 1
      {{999990, 999999}, {0, 9}},
  };
  for (const auto& [first, second] : ranges) {
    for (const bool exact : {false, true}) {
      const std::vector<IntegerExercise> exercises = Generate(
          IntegerSettings(first.lowest, first.highest, second.lowest, second.highest, kMix, exact),
          17);
      // An exact division draws again when the dividend's range holds no multiple.
      if (!exact) {
        // Without exact division nothing is redrawn, so the full default count of 1000 is
        // expected.
        EXPECT_EQ(exercises.size(), 1000u);
      }
      // A minimum below 1 is raised to 1, so the range {0, 1} accepts only the operand 1.
      const Range first1{std::max(first.lowest, 1), first.highest};
      const Range second1{std::max(second.lowest, 1), second.highest};
      for (const IntegerExercise& e : exercises) {
        const std::string text = std::to_string(e.a) + " " + std::to_string(e.b);
        EXPECT_GE(e.a, e.b) << text;
        // The larger value comes first, from whichever range it was drawn.
        EXPECT_TRUE((first1.Holds(e.a) && second1.Holds(e.b)) ||
                    (second1.Holds(e.a) && first1.Holds(e.b)))
            << text << " from " << first.lowest << ".." << first.highest << " and " << second.lowest
            << ".." << second.highest;
      }
    }
  }
}

TEST(IntegerExercises, BothEndsOfARangeAreDrawn) {
  std::set<long long> seen;
  // Count 0 means 1000 exercises, enough for every value from 5 to 10 to turn up as an operand
  // with this seed.
  for (const IntegerExercise& e : Generate(IntegerSettings(5, 10, 5, 10, kAdd, true), 3)) {
    seen.insert(e.a);
    seen.insert(e.b);
  }
  EXPECT_EQ(seen, (std::set<long long>{5, 6, 7, 8, 9, 10}));
}

TEST(IntegerExercises, TheWindowsRangesDrawTheSameOperandsAsEver) {
  // Before a minimum counted, an operand was Random(maximum - minimum) + 1, the larger one
  // first, and an exact division lowered the dividend to a multiple of the divisor.
  const std::uint64_t seed = 2024;
  const std::vector<IntegerExercise> exercises =
      Generate(IntegerSettings(0, 999, 0, 99, kMix, true, 100), seed);
  ASSERT_EQ(exercises.size(), 100u);
  // Each exercise costs three draws: first operand, second operand, then operation. Any extra or
  // reordered draw in the generator shifts every later exercise. For a division with a = 57 and b
  // = 10, the dividend is lowered to 57 - 7 = 50.
  RandomSource replay(seed);
  for (const IntegerExercise& e : exercises) {
    long long a = replay.Random(999) + 1;
    long long b = replay.Random(99) + 1;
    const int operation = replay.Random(4);
    if (a < b) std::swap(a, b);
    if (operation == kDiv) a -= a % b;
    EXPECT_EQ(e.a, a);
    EXPECT_EQ(e.b, b);
    EXPECT_EQ(e.operation, operation);
  }
}

TEST(IntegerExercises, EveryAnswerMatchesAnIndependentComputation) {
  // Tallies of each operation over all six runs, checked at the end.
  int signs[4] = {};
  for (const int answerPlaces : {0, 2, 5}) {
    for (const bool exact : {false, true}) {
      const std::vector<IntegerExercise> exercises = Generate(
          IntegerSettings(0, 999, 0, 99, kMix, exact, 0, answerPlaces), 100 + answerPlaces);
      for (const IntegerExercise& e : exercises) {
        const std::string text =
            std::to_string(e.a) + kSignBytes[e.operation] + std::to_string(e.b);
        EXPECT_EQ(e.answer, ExpectedAnswer(e.a, e.operation, e.b, answerPlaces)) << text;
        // An exact division never writes the remainder part, so the answer is the rounded quotient
        // alone.
        if (e.operation == kDiv && exact) {
          EXPECT_EQ(e.a % e.b, 0) << text;
          EXPECT_EQ(e.answer.find("余数"), std::string::npos) << text;
        }
        ++signs[e.operation];
      }
    }
  }
  // A mixed block draws every operation.
  for (int op = 0; op < 4; ++op) EXPECT_GT(signs[op], 0) << op;
}

TEST(IntegerExercises, EachOperationWritesOnlyItsSign) {
  // Operations 0 to 3 as the setting fix every exercise to that operation; answers use the default
  // 2 places.
  for (int operation = kAdd; operation <= kDiv; ++operation) {
    for (const IntegerExercise& e :
         Generate(IntegerSettings(0, 999, 0, 99, operation, true, 50), 5)) {
      EXPECT_EQ(e.operation, operation);
      EXPECT_EQ(e.answer, ExpectedAnswer(e.a, e.operation, e.b, 2));
    }
  }
}

TEST(IntegerExercises, ExactDivisionTakesAMultipleAboveTheDividendWhenNoneLiesBelowItsMinimum) {
  // Dividends from 10 to 20, divisors 8 or 9: the only multiples in range are 16 and 18.
  const std::vector<IntegerExercise> exercises =
      Generate(IntegerSettings(10, 20, 8, 9, kDiv, true, 100), 8);
  ASSERT_EQ(exercises.size(), 100u);
  for (const IntegerExercise& e : exercises) {
    // A dividend that lowering would push below 10 goes up to a multiple instead. 11 over 8 lowers
    // to 8, below the minimum, so 16 is taken; 16 and 18 are both twice their divisor.
    EXPECT_EQ(e.a, e.b * 2) << e.a << "/" << e.b;
  }
}

TEST(IntegerExercises, ExactDivisionWithoutAMultipleInRangeDrawsAgainUntilThePassesRunOut) {
  // Dividends from 50 to 60 and divisors from 40 to 45 have no multiple in range.
  Sheet sheet;
  EXPECT_TRUE(Generate(IntegerSettings(50, 60, 40, 45, kDiv, true, 25), 8, sheet).empty());
  // With no exercise written, the block still has its number line "1." and its closing "***", with
  // nothing between.
  EXPECT_EQ(sheet.Exercises, (std::vector<std::string>{"1.", "***"}));
}

TEST(IntegerExercises, CountIsTheNumberOfExercisesAndZeroMeansAThousand) {
  const std::pair<int, std::size_t> cases[] = {{25, 25}, {1, 1}, {100, 100}, {0, 1000}};
  for (const auto& [count, expected] : cases) {
    EXPECT_EQ(Generate(IntegerSettings(0, 999, 0, 99, kMix, false, count), 11).size(), expected)
        << count;
  }
}

TEST(IntegerExercises, TwoRunsWriteBlocksOneAndTwo) {
  Sheet sheet;
  EXPECT_EQ(Generate(IntegerSettings(0, 999, 0, 99, kAdd, true, 25), 4, sheet, 2).size(), 50u);
  EXPECT_EQ(sheet.ExerciseCounter, 2);
  // Each block is its number line, its exercises and a closing "***". With 1 + 25 lines, the first
  // block ends at 26 and the second block's number is at 27.
  EXPECT_EQ(sheet.Exercises[26], "***");
  EXPECT_EQ(sheet.Exercises[27], "2.");
}

}  // namespace
}  // namespace kestrum
