// Fraction exercises on two mixed numbers: "(1+1/2)＋(3/4)＝9/4 = 2+1/4 = 2.25". The exact answer
// is worked out on digit strings, the decimal one by the evaluation service.
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "workbench/digit_strings.h"
#include "workbench/generators.h"
#include "workbench/generators_common.h"
#include "workbench/generators_lines.h"

namespace kestrum {
namespace {

// Numerators and denominators with `digits` digits are drawn from [Lowest, Highest - 1].
struct DigitBounds {
  int Lowest;   // 10^(digits - 1)
  int Highest;  // 10^digits - 1
};

// Digits 2 give {10, 99}. Digits of 1 or less skip the loop and give {1, 9}.
DigitBounds BoundsOf(int digits) {
  int lowest = 1;
  for (int i = 1; i < digits; ++i) lowest *= 10;
  return {lowest, lowest * 10 - 1};
}

// In [minimum, maximum - 1], so that the mixed number stays below the maximum.
int DrawWhole(int minimum, int maximum, RandomSource& random) {
  // Random(maximum - minimum) keeps the whole part below the maximum, so minimum 1 and maximum 5
  // give 1 to 4.
  return minimum + random.Random(maximum - minimum);
}

int DrawDigits(const DigitBounds& bounds, RandomSource& random) {
  // With bounds {10, 99} the value is Random(89) + 10, which is 10 to 98.
  return random.Random(bounds.Highest - bounds.Lowest) + bounds.Lowest;
}

// Whole * Denominator + Numerator: below 10^12, so it needs 64 bits.
std::int64_t ImproperNumerator(const MixedNumber& number) {
  // The cast comes before the product so that it is worked in 64 bits: 3 + 45/67 gives 3 * 67 + 45
  // = 246.
  return static_cast<std::int64_t>(number.Whole) * number.Denominator + number.Numerator;
}

std::string FractionText(std::int64_t numerator, std::int64_t denominator) {
  std::string text = std::to_string(numerator);
  text += '/';
  text.append(std::to_string(denominator));
  return text;
}

// "(" whole "+" numerator "/" denominator ")", the whole part always written.
std::string ExpressionTerm(const MixedNumber& number) {
  // 3 + 45/67 is written "(3+45/67)", so the evaluator sees the same value as the shown mixed
  // number.
  std::string text = "(";
  text.append(std::to_string(number.Whole));
  text += '+';
  text.append(FractionText(number.Numerator, number.Denominator));
  text += ')';
  return text;
}

ExerciseLines WriteExercise(const MixedNumber& first, const MixedNumber& second, int operation,
                            const ExerciseSettings& settings, MessageSink& sink,
                            Evaluator evaluate) {
  // The improper numerators feed only the exact answer, while the expression keeps the mixed
  // terms.
  const std::int64_t numerator1 = ImproperNumerator(first);
  const std::int64_t numerator2 = ImproperNumerator(second);

  std::string expression = ExpressionTerm(first);
  expression += kOperationChar[operation];
  expression.append(ExpressionTerm(second));
  const std::optional<Extended> result = EvaluateAnswer(evaluate, expression, LetterValues{}, sink);

  // The answer line starts as a copy of the exercise line and then gets either the failure text or
  // the worked answer appended.
  ExerciseLines lines{{}, FractionExerciseLine(first, second, operation)};
  lines.Answer = lines.Exercise;
  // A failed evaluation returns before FractionResult, so no exact answer is worked out for it.
  if (!result) {
    lines.Answer.append(kEvaluationFailedText);
    return lines;
  }
  // FractionResult gets improper fractions such as "246/67", with the whole parts already folded
  // in.
  const std::string exact =
      FractionResult(FractionText(numerator1, first.Denominator),
                     FractionText(numerator2, second.Denominator), kOperationChar[operation]);
  lines.Answer.append(FractionAnswer(exact, operation, settings.Places1, settings.Places2));
  return lines;
}

std::optional<ExerciseLines> DrawExercise(const ExerciseSettings& settings, RandomSource& random,
                                          MessageSink& sink, Evaluator evaluate) {
  const DigitBounds bounds1 = BoundsOf(settings.Places1);
  const DigitBounds bounds2 = BoundsOf(settings.Places2);
  MixedNumber first;
  MixedNumber second;
  first.Whole = DrawWhole(settings.Min1, settings.Max1, random);
  second.Whole = DrawWhole(settings.Min2, settings.Max2, random);
  first.Denominator = DrawDigits(bounds1, random);
  second.Denominator = DrawDigits(bounds2, random);
  first.Numerator = DrawDigits(bounds1, random);
  second.Numerator = DrawDigits(bounds2, random);
  const int operation = DrawOperation(settings, random);
  // Proper fractions only.
  if (first.Denominator < first.Numerator) std::swap(first.Denominator, first.Numerator);
  // The swap makes each numerator no larger than its denominator, so 72/35 becomes 35/72.
  if (second.Denominator < second.Numerator) std::swap(second.Denominator, second.Numerator);
  // Equal parts would make the fraction 1, not a proper one. The draw is dropped, and the pass
  // still counts against kMostPasses.
  if (first.Denominator == first.Numerator || second.Denominator == second.Numerator) {
    return std::nullopt;
  }

  // The sheet shows no negative answer. Both cross products stay below 10^18.
  if (operation == kSubtraction && ImproperNumerator(first) * second.Denominator <
                                       ImproperNumerator(second) * first.Denominator) {
    // Compares a/b with c/d as a*d against c*b, which needs positive denominators. For (1+1/2) -
    // (0+3/4), 3*4 = 12 is not below 3*2 = 6, so the draw is kept.
    return std::nullopt;
  }
  return WriteExercise(first, second, operation, settings, sink, evaluate);
}

}  // namespace

void GenerateFractionExercises(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                               MessageSink& sink, Evaluator evaluate) {
  // The second lambda writes exercises chosen under constraints from the mixed numbers in
  // ShownExercise, and none of DrawExercise's checks are applied to them.
  WriteBlock(ExerciseType::kFraction, settings, sheet, random, sink,
             [&] { return DrawExercise(settings, random, sink, evaluate); },
             [&](const ShownExercise& shown) {
               return WriteExercise(shown.First, shown.Second, shown.Operation, settings, sink,
                                    evaluate);
             });
}

// Cross-multiplies on digit strings and then reduces. "1/2" plus "3/4" gives 1*4 + 3*2 = 10 over
// 8, so "10/8", which is reduced.
std::string FractionResult(std::string_view first, std::string_view second, char operation) {
  const FractionParts x = SplitFraction(first);
  const FractionParts y = SplitFraction(second);
  std::string numerator;
  std::string denominator = MultiplyDigits(x.Denominator, y.Denominator);
  switch (operation) {
    case '*':
      numerator = MultiplyDigits(x.Numerator, y.Numerator);
      break;
    case '+':
      numerator = AddDigits(MultiplyDigits(x.Numerator, y.Denominator),
                            MultiplyDigits(y.Numerator, x.Denominator));
      break;
    // The difference needs the first fraction to be at least the second; DrawExercise drops
    // subtractions that would break this.
    case '-':
      numerator = SubtractDigits(MultiplyDigits(x.Numerator, y.Denominator),
                                 MultiplyDigits(y.Numerator, x.Denominator));
      break;
    case '/':
      numerator = MultiplyDigits(x.Numerator, y.Denominator);
      // Division multiplies by the reciprocal of the second fraction: "1/2" divided by "3/4" gives
      // 4 over 6 before reduction.
      denominator = MultiplyDigits(x.Denominator, y.Numerator);
      break;
    default:
      // Any char other than the four operations throws, naming that char.
      throw std::invalid_argument(std::string("not an operation: ").append(1, operation));
  }
  numerator += '/';
  numerator.append(denominator);
  return ReduceFraction(numerator);
}

}  // namespace kestrum
