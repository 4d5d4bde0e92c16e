/*
 * Shared steps of the three generators, plus the dispatch by exercise type. DrawOperation picks an
 * operation index from what OperationsOf reports. MultipleInRange moves a dividend onto a multiple
 * of its divisor. UsableSettings checks a copy of the settings with its type set, and
 * EvaluateAnswer turns a NaN result or a floating-point fault into no result.
 */
#include "workbench/generators.h"

#include <cmath>

#include "compiler/x87/fault.h"
#include "workbench/generators_common.h"

namespace kestrum {

int DrawOperation(const ExerciseSettings& settings, RandomSource& random) {
  const OperationsInPlay operations = OperationsOf(settings);
  // With a single operation in play no random number is drawn.
  if (operations.Count == 1) return operations.First;
  // The operations in play are consecutive indices from First, so First 0 with Count 4 gives 0
  // plus a draw from Random(4).
  return operations.First + random.Random(operations.Count);
}

std::optional<std::int64_t> MultipleInRange(std::int64_t value, std::int64_t lowest,
                                           std::int64_t highest, std::int64_t divisor) {
  // Rounds down to a multiple: value 47 with divisor 6 gives 42. When 42 is below lowest, the
  // smallest multiple at or above lowest is tried instead: lowest 44 gives 48, which must not pass
  // highest.
  const std::int64_t below = value - value % divisor;
  if (below >= lowest) return below;
  const std::int64_t above = (lowest + divisor - 1) / divisor * divisor;
  if (above <= highest) return above;
  return std::nullopt;
}

std::optional<ExerciseSettings> UsableSettings(ExerciseType type, const ExerciseSettings& settings,
                                               MessageSink& sink) {
  ExerciseSettings checked = settings;
  // The type is set before the check, so the problem found is the one for this generator's type.
  checked.Type = type;
  const std::string problem = FindSettingsProblem(checked);
  if (problem.empty()) return checked;
  sink.ShowMessage(problem);
  return std::nullopt;
}

std::optional<Extended> EvaluateAnswer(Evaluator evaluate, std::string_view text,
                                       const LetterValues& values, MessageSink& sink) {
  try {
    const Extended result = evaluate(text, values, sink);
    // NaN is how the evaluation reports text that did not compile.
    if (std::isnan(result)) return std::nullopt;
    return result;
  } catch (const FloatingPointFault&) {
    return std::nullopt;
  }
}

void GenerateExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                       MessageSink& sink) {
  switch (settings.Type) {
    case ExerciseType::kInteger:
      GenerateIntegerExercises(settings, sheet, random, sink);
      return;
    case ExerciseType::kDecimal:
      GenerateDecimalExercises(settings, sheet, random, sink);
      return;
    case ExerciseType::kFraction:
      GenerateFractionExercises(settings, sheet, random, sink);
      return;
  }
  // A Type outside the three cases falls through to here and gets whatever text
  // FindSettingsProblem gives for the settings.
  sink.ShowMessage(FindSettingsProblem(settings));
}

}  // namespace kestrum
