/*
 * Marks a sheet's exercise lines. CheckSheet strips any earlier mark and score line, judges each
 * exercise line with JudgeAnswer against the computed key, appends a mark, and writes a score line
 * at the end of each block. CheckExerciseArea asks for the answer places and replaces the area's
 * lines with the checked ones. Because old marks and score lines are removed first, checking the
 * same area again gives the same lines rather than stacked marks.
 */
#include "workbench/checking.h"

#include <algorithm>
#include <optional>

#include "workbench/answer_reading.h"
#include "workbench/digit_strings.h"
#include "workbench/exercise_answer.h"
#include "workbench/exercise_reading.h"
#include "workbench/exercise_value.h"
#include "workbench/sheet.h"

namespace kestrum {
namespace {

constexpr std::string_view kMarkGap = "  ";
constexpr std::string_view kRightMarkText = "√";
constexpr std::string_view kWrongOpening = "错（应为 ";
constexpr std::string_view kUnansweredOpening = "未答（应为 ";
constexpr std::string_view kMarkClosing = "）";

// A rounded answer text read back; "-12.63" too.
ExactRational ReadRounded(const std::string& text) {
  const bool negative = text.starts_with('-');
  ExactRational value =
      ReadDecimal(std::string_view(text).substr(negative ? 1 : 0)).value_or(ExactRational{});
  // A rounding to "-0.00" is kept non-negative like a written 0; text that does not read gives the
  // default value.
  value.Negative = negative && value.Numerator != "0";
  return value;
}

// The values a right answer may have: the exact one, and for all but fractions its roundings to
// P places and to the key's own places.
std::vector<ExactRational> AcceptedValues(const std::optional<PlainExercise>& plain,
                                          const ExactRational& exact, int places) {
  // For an exact 2/3 and P = 2 the accepted values are 2/3 and 0.67; decimal exercises add a
  // rounding to their own places, fraction exercises accept only the exact value.
  std::vector<ExactRational> accepted{exact};
  if (plain && plain->Kind == ExerciseKind::kFractions) return accepted;
  accepted.push_back(ReadRounded(RoundHalfAway(exact, places)));
  if (plain && plain->Kind == ExerciseKind::kDecimals) {
    accepted.push_back(ReadRounded(RoundHalfAway(exact, plain->Places)));
  }
  return accepted;
}

bool RightRemainder(const std::optional<PlainExercise>& plain, const ChildAnswer& child) {
  // Only a plain division can have a right remainder answer; for 17÷5, DivideByNonzero gives 3 and
  // 2, so "3……2" and "3余2" are right.
  if (!plain || !plain->Division) return false;
  const DigitQuotient division =
      DivideByNonzero(plain->Division->Dividend, plain->Division->Divisor);
  return child.Value == MakeRational(false, division.Quotient) &&
         child.Remainder == MakeRational(false, division.Remainder);
}

// `line` without the mark a check appended to it.
std::string_view WithoutMark(std::string_view line) {
  const std::string rightNote = std::string(kRightMarkText) + kUnreducedNote;
  for (const std::string_view opening : {kRightMarkText, kWrongOpening, kUnansweredOpening}) {
    // The last occurrence of the gap followed by a mark opening is taken, as marks are appended at
    // the end of the line.
    const std::size_t at = line.rfind(std::string(kMarkGap).append(opening));
    if (at == std::string_view::npos) continue;
    const std::string_view mark = line.substr(at + kMarkGap.size());
    // A tick counts only as the whole rest of the line, with or without the unreduced note; the
    // other marks only when the rest ends with the closing bracket. Otherwise the line is kept as
    // written.
    const bool whole = opening == kRightMarkText ? mark == kRightMarkText || mark == rightNote
                                                 : mark.ends_with(kMarkClosing);
    if (whole) return line.substr(0, at);
  }
  return line;
}

bool IsScoreLine(std::string_view line) {
  return line.starts_with("共 ") && line.find(" 题，答对 ") != std::string_view::npos &&
         line.find(" 题，得分 ") != std::string_view::npos;
}

}  // namespace

std::optional<Judgement> JudgeAnswer(std::string_view exercise, std::string_view answer,
                                     int places) {
  ExerciseAnswer key = AnswerExercise(exercise, places);
  // No judgement when the key cannot be computed or no exact value is found; CheckSheet counts
  // such exercises as uncomputed.
  if (key.Failure) return std::nullopt;
  const std::optional<PlainExercise> plain = ReadPlainExercise(exercise);
  const std::optional<ExactRational> exact =
      plain ? std::optional<ExactRational>(plain->Value) : CompileExerciseValue(exercise).Value;
  if (!exact) return std::nullopt;

  Judgement judgement;
  judgement.RightAnswer = std::move(key.Text);
  const ChildAnswer child = ReadChildAnswer(answer);
  switch (child.Form) {
    case AnswerForm::kEmpty:
      judgement.Result = Verdict::kUnanswered;
      break;
    case AnswerForm::kNumber: {
      const std::vector<ExactRational> accepted = AcceptedValues(plain, *exact, places);
      const bool right = std::find(accepted.begin(), accepted.end(), child.Value) != accepted.end();
      judgement.Result = right ? Verdict::kRight : Verdict::kWrong;
      // The unreduced note goes only with a right answer.
      judgement.Unreduced = right && child.Unreduced;
      break;
    }
    case AnswerForm::kRemainder:
      judgement.Result = RightRemainder(plain, child) ? Verdict::kRight : Verdict::kWrong;
      break;
    case AnswerForm::kNotANumber:
      judgement.Result = Verdict::kWrong;
      break;
  }
  return judgement;
}

std::string MarkText(const Judgement& judgement) {
  switch (judgement.Result) {
    case Verdict::kRight:
      return std::string(kRightMarkText).append(judgement.Unreduced ? kUnreducedNote : "");
    case Verdict::kWrong:
      return std::string(kWrongOpening).append(judgement.RightAnswer).append(kMarkClosing);
    case Verdict::kUnanswered:
      break;
  }
  // Unanswered reaches here from the switch's break.
  return std::string(kUnansweredOpening).append(judgement.RightAnswer).append(kMarkClosing);
}

std::string ScoreLine(int exercises, int right) {
  // The score is the percentage right, rounded half away to a whole number: 3 of 7 right gives
  // 300/7 ≈ 42.86 and "43". CheckSheet calls this only with a count above zero.
  const std::string score =
      RoundHalfAway(MakeRational(false, std::to_string(100 * right), std::to_string(exercises)), 0);
  return "共 " + std::to_string(exercises) + " 题，答对 " + std::to_string(right) + " 题，得分 " +
         score;
}

CheckedSheet CheckSheet(const std::vector<std::string>& lines, int places) {
  CheckedSheet checked;
  int blockExercises = 0;
  int blockRight = 0;
  const auto closeBlock = [&] {
    if (blockExercises > 0) checked.Lines.push_back(ScoreLine(blockExercises, blockRight));
    blockExercises = 0;
    blockRight = 0;
  };
  for (const std::string& line : lines) {
    // Earlier score lines are dropped because closeBlock writes fresh ones.
    if (IsScoreLine(line)) continue;
    if (line == kBlockEnd || IsBlockHeader(line)) {
      // The block's score line goes before the end marker or the next header.
      closeBlock();
      checked.Lines.push_back(line);
      continue;
    }
    const std::string_view written = WithoutMark(line);
    const std::optional<ExerciseLineParts> parts = SplitExerciseLine(written);
    const std::optional<Judgement> judgement =
        parts ? JudgeAnswer(parts->Exercise, parts->Rest, places) : std::nullopt;
    if (!judgement) {
      // Lines without an equals sign are copied as text; exercise lines that could not be judged
      // are copied without a mark and counted as uncomputed.
      if (parts) ++checked.Uncomputed;
      checked.Lines.emplace_back(written);
      continue;
    }
    ++blockExercises;
    ++checked.Exercises;
    if (judgement->Result == Verdict::kRight) {
      ++blockRight;
      ++checked.Right;
    }
    std::string marked(written);
    checked.Lines.push_back(marked.append(kMarkGap).append(MarkText(*judgement)));
  }
  // Closes the last block when no end marker follows it.
  closeBlock();
  return checked;
}

bool CheckExerciseArea(std::vector<std::string>& lines, int spinValue, InputBox& box,
                       MessageSink& sink) {
  if (!HoldsExercises(lines)) return false;
  // Without places nothing is checked and the lines stay as they were.
  const std::optional<int> places = AskAnswerPlaces(spinValue, box, sink);
  if (!places) return false;
  CheckedSheet checked = CheckSheet(lines, *places);
  // The swap puts the checked lines in `lines`; the old ones leave with `checked`.
  lines.swap(checked.Lines);
  if (checked.Uncomputed > 0) {
    sink.ShowMessage("有" + std::to_string(checked.Uncomputed) + "道题无法计算，没有批改");
  }
  return true;
}

}  // namespace kestrum
