/*
 * Gives the operations a setting puts in play and the values the window sets for each type. It
 * also checks settings field by field, returning the first failing check's message, and leaves the
 * rules for terms, brackets and blanks to FindFormProblem at the end.
 */
#include "workbench/exercise_settings.h"

#include "workbench/exercise_forms.h"
#include "workbench/sheet.h"

namespace kestrum {
namespace {

bool IsRange(int minimum, int maximum) {
  // A negative minimum fails, and so does an empty or reversed range: Min 5 with Max 5 is refused.
  return minimum >= 0 && maximum <= kLargestRangeEnd && minimum < maximum;
}

bool Within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

// By Mixing.
constexpr OperationsInPlay kMixes[] = {
    {kAddition, kOperationCount}, {kAddition, 2}, {kMultiplication, 2}};

}  // namespace

OperationsInPlay OperationsOf(const ExerciseSettings& settings) {
  if (settings.Operation != kMixedOperations) return {settings.Operation, 1};
  // Mixing must lie in 0 to 2 to index kMixes, which FindSettingsProblem checks. kMixAllFour takes
  // every operation from kAddition on; the other two take two operations, starting at kAddition or
  // at kMultiplication.
  return kMixes[settings.Mixing];
}

ExerciseSettings ExerciseSettings::ForType(ExerciseType type) {
  ExerciseSettings settings;
  settings.Type = type;
  settings.ExactDivision = true;
  settings.Min1 = 0;
  settings.Min2 = 0;
  if (type == ExerciseType::kInteger) {
    settings.Max1 = 999;
    settings.Max2 = 99;
  } else {
    settings.Max1 = 10;
    settings.Max2 = 1;
  }
  return settings;
}

std::string FindSettingsProblem(const ExerciseSettings& settings) {
  // Type is checked by its number, so a value cast from outside the enum is caught before the
  // switch below.
  if (!Within(static_cast<int>(settings.Type), 0, 2)) return "题型无效";
  if (!Within(settings.Operation, 0, kMixedOperations)) return "运算方法无效";
  if (!Within(settings.Mixing, kMixAllFour, kMixMultiplyDivide)) return "混合方式无效";
  if (!IsRange(settings.Min1, settings.Max1))
    return "第一项的最小值必须小于最大值，且都在0到999999之间";
  if (!IsRange(settings.Min2, settings.Max2))
    return "第二项的最小值必须小于最大值，且都在0到999999之间";
  switch (settings.Type) {
    case ExerciseType::kInteger:
      if (!Within(settings.AnswerPlaces, 0, kMostAnswerPlaces))
        return "答案保留小数位必须在0到5之间";
      break;
    case ExerciseType::kDecimal:
      if (!Within(settings.Places1, 0, kMostPlaces) || !Within(settings.Places2, 0, kMostPlaces)) {
        return "小数位数必须在0到6之间";
      }
      break;
    case ExerciseType::kFraction:
      // A fraction needs at least one digit in its numerator and its denominator.
      if (!Within(settings.Places1, 1, kMostPlaces) || !Within(settings.Places2, 1, kMostPlaces)) {
        return "分母位数必须在1到6之间";
      }
      break;
  }
  return FindFormProblem(settings);
}

}  // namespace kestrum
