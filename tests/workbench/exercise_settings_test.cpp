/*
 * Checks ExerciseSettings, the values behind the exercise controls. It covers the values a fresh
 * object holds, the ranges ForType sets for each of the three types, and FindSettingsProblem.
 * FindSettingsProblem returns an empty string for settings a generator can use, and otherwise one
 * message naming what is wrong. Most cases start from ForType and change one or two fields, so a
 * failing case points to its change.
 */
#include "workbench/exercise_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrum {
namespace {

// A fresh object differs from ForType(kDecimal) only in Max2, which is 2 here and 1 there.
TEST(ExerciseSettings, StartsAsTheWindowStarts) {
  const ExerciseSettings settings;
  EXPECT_EQ(settings.Type, ExerciseType::kDecimal);
  EXPECT_EQ(settings.Operation, 0);
  EXPECT_EQ(settings.Min1, 0);
  EXPECT_EQ(settings.Max1, 10);
  EXPECT_EQ(settings.Min2, 0);
  EXPECT_EQ(settings.Max2, 2);
  EXPECT_EQ(settings.Places1, 2);
  EXPECT_EQ(settings.Places2, 1);
  EXPECT_TRUE(settings.ExactDivision);
  EXPECT_EQ(settings.AnswerPlaces, 2);
  EXPECT_EQ(settings.Count, 25);
}

// ForType changes only the type, the four range bounds and ExactDivision, and every result it
// gives passes FindSettingsProblem.
TEST(ExerciseSettings, ChoosingATypeSetsItsRangesAndTicksExactDivision) {
  struct Case {
    ExerciseType type;
    int min1, max1, min2, max2;
  };
  const Case cases[] = {
      {ExerciseType::kInteger, 0, 999, 0, 99},
      {ExerciseType::kDecimal, 0, 10, 0, 1},
      {ExerciseType::kFraction, 0, 10, 0, 1},
  };
  for (const Case& c : cases) {
    const ExerciseSettings settings = ExerciseSettings::ForType(c.type);
    const int type = static_cast<int>(c.type);
    EXPECT_EQ(settings.Type, c.type);
    EXPECT_EQ(settings.Min1, c.min1) << type;
    EXPECT_EQ(settings.Max1, c.max1) << type;
    EXPECT_EQ(settings.Min2, c.min2) << type;
    EXPECT_EQ(settings.Max2, c.max2) << type;
    EXPECT_TRUE(settings.ExactDivision) << type;
    // The other controls keep their values.
    EXPECT_EQ(settings.Places1, 2) << type;
    EXPECT_EQ(settings.Places2, 1) << type;
    EXPECT_EQ(settings.AnswerPlaces, 2) << type;
    EXPECT_EQ(settings.Count, 25) << type;
    EXPECT_EQ(FindSettingsProblem(settings), "") << type;
  }
}

// These are edge values that must still pass. They include ranges one apart at the top limit,
// operation 4, six places for both operands, counts of 0 and 100, and five answer places once
// ExactDivision is off.
TEST(ExerciseSettings, AcceptsWhatTheControlsCanHold) {
  // std::function gives the differing lambdas one element type, so they fit in one array.
  const std::function<void(ExerciseSettings&)> changes[] = {
      [](ExerciseSettings& s) { s.Min1 = 999998, s.Max1 = 999999; },
      [](ExerciseSettings& s) { s.Min2 = 0, s.Max2 = 1; },
      [](ExerciseSettings& s) { s.Operation = 4; },
      [](ExerciseSettings& s) { s.Places1 = 6, s.Places2 = 6; },
      [](ExerciseSettings& s) { s.Count = 0; },
      [](ExerciseSettings& s) { s.Count = 100; },
      [](ExerciseSettings& s) { s.ExactDivision = false, s.AnswerPlaces = 5; },
  };
  for (ExerciseType type :
       {ExerciseType::kInteger, ExerciseType::kDecimal, ExerciseType::kFraction}) {
    for (std::size_t i = 0; i < std::size(changes); ++i) {
      ExerciseSettings settings = ExerciseSettings::ForType(type);
      changes[i](settings);
      // The type and the change index identify which combination failed.
      EXPECT_EQ(FindSettingsProblem(settings), "") << static_cast<int>(type) << " change " << i;
    }
  }
}

// Each case breaks one rule, and the expected text is the exact message FindSettingsProblem
// returns.
TEST(ExerciseSettings, NamesWhatAGeneratorCannotUse) {
  struct Case {
    ExerciseType type;
    std::function<void(ExerciseSettings&)> change;
    const char* problem;
  };
  // Both range messages are shared by several cases. A minimum equal to its maximum fails just as
  // a larger one does, and so do values below 0 or above 999999.
  const char* kFirstRange = "第一项的最小值必须小于最大值，且都在0到999999之间";
  const char* kSecondRange = "第二项的最小值必须小于最大值，且都在0到999999之间";
  // Type 3 lies past the three known types. Operation must lie in 0..4, decimal places in 0..6,
  // fraction denominator digits in 1..6 and answer places in 0..5.
  const Case cases[] = {
      {ExerciseType::kInteger, [](ExerciseSettings& s) { s.Type = ExerciseType{3}; }, "题型无效"},
      {ExerciseType::kInteger, [](ExerciseSettings& s) { s.Operation = 5; }, "运算方法无效"},
      {ExerciseType::kDecimal, [](ExerciseSettings& s) { s.Operation = -1; }, "运算方法无效"},
      {ExerciseType::kInteger, [](ExerciseSettings& s) { s.Min1 = 999; }, kFirstRange},
      {ExerciseType::kDecimal, [](ExerciseSettings& s) { s.Min1 = 11; }, kFirstRange},
      {ExerciseType::kDecimal, [](ExerciseSettings& s) { s.Min1 = -1; }, kFirstRange},
      {ExerciseType::kFraction, [](ExerciseSettings& s) { s.Max1 = 1000000; }, kFirstRange},
      {ExerciseType::kFraction, [](ExerciseSettings& s) { s.Min2 = 1; }, kSecondRange},
      {ExerciseType::kInteger, [](ExerciseSettings& s) { s.Max2 = 0; }, kSecondRange},
      {ExerciseType::kInteger, [](ExerciseSettings& s) { s.AnswerPlaces = 6; },
       "答案保留小数位必须在0到5之间"},
      {ExerciseType::kDecimal, [](ExerciseSettings& s) { s.Places1 = 7; },
       "小数位数必须在0到6之间"},
      {ExerciseType::kDecimal, [](ExerciseSettings& s) { s.Places2 = -1; },
       "小数位数必须在0到6之间"},
      // A fraction needs at least one digit in each denominator.
      {ExerciseType::kFraction, [](ExerciseSettings& s) { s.Places1 = 0; },
       "分母位数必须在1到6之间"},
      {ExerciseType::kFraction, [](ExerciseSettings& s) { s.Places2 = 0; },
       "分母位数必须在1到6之间"},
      {ExerciseType::kFraction, [](ExerciseSettings& s) { s.Places2 = 7; },
       "分母位数必须在1到6之间"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ExerciseSettings settings = ExerciseSettings::ForType(cases[i].type);
    cases[i].change(settings);
    EXPECT_EQ(FindSettingsProblem(settings), cases[i].problem) << "case " << i;
  }
}

}  // namespace
}  // namespace kestrum
