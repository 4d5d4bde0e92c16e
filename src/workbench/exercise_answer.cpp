/*
 * ReadPlainExercise first tries the text as one of the generators' whole-number, decimal or
 * fraction forms, which are answered exactly. Any other text is made half-width, stripped of
 * spaces and handed to the solver. SplitExerciseLine cuts a line at whichever equals sign comes
 * first.
 */
#include "workbench/exercise_answer.h"

#include "workbench/exercise_reading.h"
#include "workbench/generators_lines.h"
#include "workbench/half_width.h"
#include "workbench/solver.h"

namespace kestrum {
namespace {

constexpr std::string_view kFullWidthEquals = "＝";

std::string PlainAnswer(const PlainExercise& exercise, int divisionPlaces) {
  switch (exercise.Kind) {
    case ExerciseKind::kFractions:
      return FractionAnswerText(exercise.Value, exercise.Places);
    case ExerciseKind::kDecimals:
      return RoundHalfAway(exercise.Value, exercise.Places);
    case ExerciseKind::kWholeNumbers:
      break;
  }
  if (exercise.Division) {
    return WholeDivisionAnswer(exercise.Division->Dividend, exercise.Division->Divisor,
                               divisionPlaces);
  }
  // A whole value is written with no decimals; a value that is not whole gets divisionPlaces.
  return RoundHalfAway(exercise.Value, IsWhole(exercise.Value) ? 0 : divisionPlaces);
}

}  // namespace

std::optional<ExerciseLineParts> SplitExerciseLine(std::string_view line) {
  const std::size_t ascii = line.find('=');
  const std::size_t wide = line.find(kFullWidthEquals);
  if (ascii == std::string_view::npos && wide == std::string_view::npos) return std::nullopt;
  const std::size_t at = std::min(ascii, wide);
  // min picks the earlier sign because npos is the largest size_t. The full-width sign takes the
  // literal's length in bytes, not 1, so Rest starts after all of its bytes.
  const std::size_t length = at == wide ? kFullWidthEquals.size() : 1;
  return ExerciseLineParts{line.substr(0, at), line.substr(at, length), line.substr(at + length)};
}

ExerciseAnswer AnswerExercise(std::string_view exercise, int divisionPlaces) {
  if (const std::optional<PlainExercise> plain = ReadPlainExercise(exercise)) {
    return {PlainAnswer(*plain, divisionPlaces), std::nullopt};
  }
  std::string expression = ToHalfWidth(exercise);
  std::erase(expression, ' ');
  SolvedAnswer solved = SolveExpression(expression, divisionPlaces);
  // A key or a mark needs a number; the solver alone shows an infinity.
  if (solved.Infinite) return {"", std::string("除数为零")};
  return {std::move(solved.Text), std::move(solved.Failure)};
}

}  // namespace kestrum
