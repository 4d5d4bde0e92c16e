// Whole-number exercises: "37×5＝185", "17÷5＝3……余数2 = 3.40".
#include <algorithm>
#include <cstdint>
#include <utility>

#include "workbench/generators.h"
#include "workbench/generators_common.h"
#include "workbench/generators_lines.h"
#include "workbench/multi_term_exercises.h"

namespace kestrum {
namespace {

// A drawn operand and the range it was drawn from.
struct Operand {
  // Lowest is the clamped lower bound, not the setting. Together with Highest it lets the
  // exact-division step move Value without leaving the range it was drawn from.
  int Value;
  int Lowest;
  int Highest;
};

// Uniform in [max(minimum, 1), maximum]: an operand is never 0, so a divisor never is.
Operand DrawOperand(int minimum, int maximum, RandomSource& random) {
  // With Min 0 and Max 9, lowest becomes 1 and Random is asked for one of 9 values, which the
  // shift by 1 places in 1..9.
  const int lowest = std::max(minimum, 1);
  return {random.Random(maximum - lowest + 1) + lowest, lowest, maximum};
}

ExerciseLines WriteExercise(int a, int b, int operation, const ExerciseSettings& settings,
                            MessageSink& sink, Evaluator evaluate) {
  // The evaluator sees the letters a and b with the chosen sign between them; slots 0 and 1 of
  // values bind a and b.
  const char expression[] = {'a', kOperationChar[operation], 'b', '\0'};
  LetterValues values{};
  values[0] = a;
  values[1] = b;
  const std::optional<Extended> result = EvaluateAnswer(evaluate, expression, values, sink);

  // Answer starts empty and then copies the exercise line, so it repeats the exercise before the
  // answer. The evaluator's result only chooses between the IntegerAnswer text and the failure
  // text.
  ExerciseLines lines{{}, IntegerExerciseLine(a, b, operation)};
  lines.Answer = lines.Exercise;
  lines.Answer.append(result ? IntegerAnswer(a, b, operation, settings.AnswerPlaces)
                             : kEvaluationFailedText);
  return lines;
}

std::optional<ExerciseLines> DrawExercise(const ExerciseSettings& settings, RandomSource& random,
                                          MessageSink& sink, Evaluator evaluate) {
  Operand first = DrawOperand(settings.Min1, settings.Max1, random);
  Operand second = DrawOperand(settings.Min2, settings.Max2, random);
  const int operation = DrawOperation(settings, random);
  // The larger operand comes first, so no difference is negative.
  if (first.Value < second.Value) std::swap(first, second);
  if (operation == kDivision && settings.ExactDivision) {
    const std::optional<std::int64_t> multiple =
        MultipleInRange(first.Value, first.Lowest, first.Highest, second.Value);
    // No multiple of the divisor fits the dividend's range, so this draw gives no exercise.
    if (!multiple) return std::nullopt;
    first.Value = static_cast<int>(*multiple);
  }
  return WriteExercise(first.Value, second.Value, operation, settings, sink, evaluate);
}

}  // namespace

void GenerateIntegerExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                              MessageSink& sink, Evaluator evaluate) {
  // With more than kFewestTerms terms, the multi-term block draws, checks and writes the whole
  // block itself.
  if (settings.Terms > kFewestTerms) {
    WriteMultiTermBlock(ExerciseType::kInteger, settings, sheet, random, sink, evaluate);
    return;
  }
  // WriteBlock gets two callbacks: one draws a fresh exercise, and the other writes the lines
  // again for an already shown exercise, whose A and B are narrowed to int.
  WriteBlock(ExerciseType::kInteger, settings, sheet, random, sink,
             [&] { return DrawExercise(settings, random, sink, evaluate); },
             [&](const ShownExercise& shown) {
               return WriteExercise(static_cast<int>(shown.A), static_cast<int>(shown.B),
                                    shown.Operation, settings, sink, evaluate);
             });
}

}  // namespace kestrum
