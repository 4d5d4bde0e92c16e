#include "workbench/generators.h"

#include <cmath>

#include "compiler/x87/fault.h"
#include "workbench/generators_common.h"

namespace kestrum {

int DrawOperation(int operation, RandomSource& random) {
  return operation == kMixedOperations ? random.Random(kOperationCount) : operation;
}

std::optional<Extended> EvaluateAnswer(Evaluator evaluate, std::string_view text,
                                       const LetterValues& values, MessageSink& sink) {
  try {
    const Extended result = evaluate(text, values, sink);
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
  sink.ShowMessage(FindSettingsProblem(settings));
}

}  // namespace kestrum
