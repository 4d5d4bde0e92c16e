#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "workbench/generated_sheet.h"
#include "workbench/generators.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

enum { kAdd, kSub, kMul, kDiv, kMix };

// A shown decimal as a whole number of units of its last place.
struct Scaled {
  __int128 units;
  int places;
};

__int128 PowerOfTen(int exponent) {
  __int128 power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// Reads "12.34" as 1234 units of 0.01; checks that it has exactly `places` decimals.
Scaled ReadShown(const std::string& text, int places) {
  const std::size_t point = text.find('.');
  const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
  EXPECT_EQ(decimals, static_cast<std::size_t>(places)) << text;
  EXPECT_NE(places == 0, point != std::string::npos) << text;
  __int128 units = 0;
  for (char c : text) {
    if (c == '.') continue;
    EXPECT_TRUE(c >= '0' && c <= '9') << text;
    units = units * 10 + (c - '0');
  }
  return {units, static_cast<int>(decimals)};
}

Scaled Rescale(const Scaled& value, int places) {
  return {value.units * PowerOfTen(places - value.places), places};
}

std::string WriteScaled(const Scaled& value) {
  __int128 units = value.units < 0 ? -value.units : value.units;
  // Built from the last digit backwards.
  std::string text;
  for (int place = 0; place <= value.places || units > 0; ++place) {
    if (place == value.places && place > 0) text.push_back('.');
    text.push_back(static_cast<char>('0' + static_cast<int>(units % 10)));
    units /= 10;
  }
  if (value.units < 0) text.push_back('-');
  return {text.rbegin(), text.rend()};
}

// Sums, differences and products of the shown operands are exact in their answer places; a
// quotient is the exact quotient of the shown operands rounded half away from zero.
std::string ExpectedAnswer(const WrittenExercise& e, int places1, int places2) {
  const Scaled a = ReadShown(e.First, places1);
  const Scaled b = ReadShown(e.Second, places2);
  const int wider = std::max(places1, places2);
  switch (e.Operation) {
    case kAdd:
      return WriteScaled({Rescale(a, wider).units + Rescale(b, wider).units, wider});
    case kSub:
      return WriteScaled({Rescale(a, wider).units - Rescale(b, wider).units, wider});
    case kMul:
      return WriteScaled({a.units * b.units, places1 + places2});
    default:
      // (a / 10^p1) / (b / 10^p2)
      return RoundedQuotient(a.units * PowerOfTen(places2), b.units * PowerOfTen(places1), wider);
  }
}

ExerciseSettings DecimalSettings(const RangeCase& c, int operation, int count = 0) {
  return RangeSettings(ExerciseType::kDecimal, c, operation, count);
}

std::vector<WrittenExercise> Generate(const ExerciseSettings& settings, std::uint64_t seed) {
  Sheet sheet;
  RandomSource random(seed);
  RecordingSink sink;
  GenerateDecimalExercises(settings, sheet, random, sink);
  return ReadBlocks(sheet);
}

// A value drawn from [minimum + 0.1, maximum] and shown with `places` decimals.
bool ShownInRange(const Scaled& shown, int minimum, int maximum) {
  const __int128 lowest =
      shown.places == 0 ? minimum : (minimum * __int128{10} + 1) * PowerOfTen(shown.places - 1);
  return shown.units >= lowest && shown.units <= maximum * PowerOfTen(shown.places);
}

TEST(DecimalExercises, OperandsLieInTheirRangesWithTheirPlaces) {
  const RangeCase cases[] = {
      {0, 10, 0, 1, 2, 1},  // what the window sets for decimals
      {0, 10, 0, 2, 2, 1},  // what the window starts with
      {5, 8, 2, 3, 1, 3},   // a minimum counts
      {0, 1, 0, 1, 0, 0},   {999990, 999999, 0, 5, 6, 6},
      {3, 4, 10, 20, 2, 0},  // the second range holds the larger values
  };
  for (const RangeCase& c : cases) {
    for (const WrittenExercise& e : Generate(DecimalSettings(c, kMix), 21)) {
      const Scaled a = ReadShown(e.First, c.places1);
      const Scaled b = ReadShown(e.Second, c.places2);
      // The larger drawn value comes first, whichever range it came from, and keeps the
      // places of the first position.
      EXPECT_TRUE((ShownInRange(a, c.min1, c.max1) && ShownInRange(b, c.min2, c.max2)) ||
                  (ShownInRange(a, c.min2, c.max2) && ShownInRange(b, c.min1, c.max1)))
          << e.First << " " << e.Second << " from " << c.min1 << ".." << c.max1 << " and " << c.min2
          << ".." << c.max2;
    }
  }
}

TEST(DecimalExercises, TheWindowsRangesDrawTheSameOperandsAsEver) {
  // Before a minimum counted, an operand was Random(maximum - minimum) + RandomReal + 0.1, cut
  // to the maximum, the larger one first.
  const std::uint64_t seed = 77;
  const std::vector<WrittenExercise> exercises =
      Generate(DecimalSettings({0, 10, 0, 1, 2, 1}, kAdd, 100), seed);
  ASSERT_EQ(exercises.size(), 100u);
  RandomSource replay(seed);
  for (const WrittenExercise& e : exercises) {
    long double a = replay.Random(10);
    a += replay.RandomReal();
    a = std::min(a + 0.1L, 10.0L);
    long double b = replay.Random(1);
    b += replay.RandomReal();
    b = std::min(b + 0.1L, 1.0L);
    if (b > a) std::swap(a, b);
    EXPECT_EQ(e.First, PrintFixed(a, 2));
    EXPECT_EQ(e.Second, PrintFixed(b, 1));
  }
}

TEST(DecimalExercises, EveryAnswerMatchesAnIndependentComputation) {
  const RangeCase cases[] = {
      {0, 10, 0, 1, 2, 1},    {0, 10, 0, 2, 2, 1},          {5, 80, 2, 30, 1, 3},
      {0, 100, 0, 100, 0, 0}, {999990, 999999, 1, 5, 6, 6}, {0, 3, 0, 3, 3, 2},
  };
  for (const RangeCase& c : cases) {
    int signs[4] = {};
    for (const WrittenExercise& e : Generate(DecimalSettings(c, kMix), 31)) {
      EXPECT_EQ(e.Answer, ExpectedAnswer(e, c.places1, c.places2)) << e.First << " " << e.Second;
      ++signs[e.Operation];
    }
    for (int op = 0; op < 4; ++op) EXPECT_GT(signs[op], 0) << op;
  }
}

TEST(DecimalExercises, ASubtractionNeverShowsANegativeAnswer) {
  // Without places the first value shows as 0 whenever it is below 0.5, while the second,
  // only a little smaller, shows with its six places: ordering by drawn values alone would
  // give "0－0.312345＝-0.312345" again and again.
  const std::vector<WrittenExercise> exercises =
      Generate(DecimalSettings({0, 1, 0, 1, 0, 6}, kSub, 0), 41);
  EXPECT_GT(exercises.size(), 100u);
  for (const WrittenExercise& e : exercises) {
    EXPECT_GE(Rescale(ReadShown(e.First, 0), 6).units, ReadShown(e.Second, 6).units)
        << e.First << " " << e.Second;
    EXPECT_EQ(e.Answer, ExpectedAnswer(e, 0, 6)) << e.First << " " << e.Second;
    EXPECT_NE(e.Answer[0], '-') << e.First << " " << e.Second;
  }
  // Also with two places against one: 0.96 and 0.955 would show as 0.96 and 1.0.
  for (const WrittenExercise& e : Generate(DecimalSettings({0, 1, 0, 1, 2, 1}, kSub, 0), 43)) {
    EXPECT_GE(ReadShown(e.First, 2).units, Rescale(ReadShown(e.Second, 1), 2).units)
        << e.First << " " << e.Second;
    EXPECT_NE(e.Answer[0], '-') << e.First << " " << e.Second;
  }
}

TEST(DecimalExercises, ADivisionNeverShowsADivisorOfZero) {
  // With no places for the second operand, every value below 0.5 would show as 0.
  for (const int operation : {kDiv, kMix}) {
    const std::vector<WrittenExercise> exercises =
        Generate(DecimalSettings({0, 10, 0, 1, 2, 0}, operation, 25), 51);
    EXPECT_EQ(exercises.size(), 25u);
    for (const WrittenExercise& e : exercises) {
      if (e.Operation != kDiv) continue;
      EXPECT_EQ(e.Second, "1") << e.First;
      EXPECT_EQ(e.Answer, ExpectedAnswer(e, 2, 0)) << e.First;
    }
  }
}

TEST(DecimalExercises, CountIsTheNumberOfExercisesAndZeroMeansAThousand) {
  const std::pair<int, std::size_t> cases[] = {{25, 25}, {0, 1000}};
  for (const auto& [count, expected] : cases) {
    EXPECT_EQ(Generate(DecimalSettings({0, 10, 0, 1, 2, 1}, kMix, count), 61).size(), expected);
  }
}

}  // namespace
}  // namespace kestrum
