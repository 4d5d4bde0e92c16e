/*
 * Checks the form settings in a fixed order and returns only the first message that applies, so
 * the user meets one problem at a time. MostTerms, BracketsApply and BlankApplies hold the rules,
 * and FindFormProblem only chains them.
 */
#include "workbench/exercise_forms.h"

#include "workbench/exercise_settings.h"
#include "workbench/sheet.h"

namespace kestrum {

int MostTerms(ExerciseType type) {
  return type == ExerciseType::kFraction ? kFewestTerms : kMostTerms;
}

bool BracketsApply(ExerciseType type, int operation, int terms) {
  return type != ExerciseType::kFraction && terms > kFewestTerms && terms <= kMostTerms &&
         operation != kAddition && operation != kMultiplication;
}

bool BlankApplies(ExerciseType type, int terms) {
  return type != ExerciseType::kFraction && terms == kFewestTerms;
}

std::string FindFormProblem(const ExerciseSettings& settings) {
  if (settings.Terms < kFewestTerms || settings.Terms > MostTerms(settings.Type)) {
    return settings.Type == ExerciseType::kFraction ? "分数题只有两项" : "项数必须在2到4之间";
  }
  if (settings.Brackets && !BracketsApply(settings.Type, settings.Operation, settings.Terms)) {
    return "带括号只用于三项或四项的减、除或混合运算";
  }
  if (settings.Blank && !BlankApplies(settings.Type, settings.Terms)) {
    return "填空只用于两项的整数题和小数题";
  }
  // With more than two terms, asking for a remainder is refused for any operation: Terms 3 with
  // Remainder kSome returns this message.
  if (settings.Terms > kFewestTerms && settings.Constraints.Remainder == ColumnRule::kSome) {
    return "三项以上的算式中除法都能整除，不能要求有余数";
  }
  return {};
}

}  // namespace kestrum
