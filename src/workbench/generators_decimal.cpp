// Decimal exercises: "12.34×5.6＝69.104". The expression holds the operands as shown, so the
// answer is that of the shown exercise.
#include <algorithm>
#include <charconv>
#include <utility>

#include "workbench/generators.h"
#include "workbench/generators_common.h"
#include "workbench/generators_lines.h"
#include "workbench/multi_term_exercises.h"

namespace kestrum {
namespace {

// In [minimum + 0.1, maximum]: a whole part and a fraction on top of the minimum, plus 0.1, and
// cut to the maximum.
Extended DrawOperand(int minimum, int maximum, RandomSource& random) {
  const int whole = random.Random(maximum - minimum);
  const double fraction = random.RandomReal();
  const Extended value = static_cast<Extended>(minimum + whole) + fraction + 0.1L;
  return std::min<Extended>(value, maximum);
}

// The value of an operand as shown. Different shown values, which have at most six decimals,
// read as different Extended values, and equal ones as equal values.
Extended ShownValue(const std::string& text) {
  Extended value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

ExerciseLines WriteExercise(const std::string& first, const std::string& second, int operation,
                            const ExerciseSettings& settings, MessageSink& sink,
                            Evaluator evaluate) {
  std::string expression = first;
  expression += kOperationChar[operation];
  expression.append(second);
  const std::optional<Extended> result = EvaluateAnswer(evaluate, expression, LetterValues{}, sink);

  ExerciseLines lines{{}, DecimalExerciseLine(first, second, operation)};
  lines.Answer = lines.Exercise;
  lines.Answer.append(result ? DecimalAnswer(first, second, operation, settings.Places1,
                                           settings.Places2)
                             : kEvaluationFailedText);
  return lines;
}

std::optional<ExerciseLines> DrawExercise(const ExerciseSettings& settings, RandomSource& random,
                                          MessageSink& sink, Evaluator evaluate) {
  Extended a = DrawOperand(settings.Min1, settings.Max1, random);
  Extended b = DrawOperand(settings.Min2, settings.Max2, random);
  const int operation = DrawOperation(settings, random);
  // The larger value comes first; the places stay with the positions.
  if (b > a) std::swap(a, b);
  const std::string first = FormatFixed(a, settings.Places1);
  const std::string second = FormatFixed(b, settings.Places2);
  // Rounding to the places can turn the order round (0.96 and 0.955 show as "0.96" and "1.0"),
  // and without places a value below 0.5 shows as "0"; such a draw is not used.
  if (operation == kSubtraction && ShownValue(second) > ShownValue(first)) return std::nullopt;
  if (operation == kDivision && ShownValue(second) == 0) return std::nullopt;
  return WriteExercise(first, second, operation, settings, sink, evaluate);
}

}  // namespace

void GenerateDecimalExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                              MessageSink& sink, Evaluator evaluate) {
  if (settings.Terms > kFewestTerms) {
    WriteMultiTermBlock(ExerciseType::kDecimal, settings, sheet, random, sink, evaluate);
    return;
  }
  WriteBlock(ExerciseType::kDecimal, settings, sheet, random, sink,
             [&] { return DrawExercise(settings, random, sink, evaluate); },
             [&](const ShownExercise& shown) {
               return WriteExercise(ScaledDecimalText(shown.A, shown.Places1),
                                    ScaledDecimalText(shown.B, shown.Places2), shown.Operation,
                                    settings, sink, evaluate);
             });
}

}  // namespace kestrum
