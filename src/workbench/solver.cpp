/*
 * Answers the lines of the exercise area. AnswerLines passes each line to AnswerLine, which first
 * tries the line as a fill-in-the-blank exercise. Otherwise it cuts the line after its first
 * equals sign and hands the text before it, stripped to ASCII signs, to SolveExpression.
 * SolveExpression gets a value from ComputeExerciseValue, rounds it and adds a
 * quotient-with-remainder form for a whole-number division. SolveExerciseArea asks for the places
 * first, answers every line, swaps the answered lines in and sums up failures in one message.
 */
#include "workbench/solver.h"

#include <charconv>
#include <utility>

#include "workbench/blank_exercises.h"
#include "workbench/exact_rational.h"
#include "workbench/exercise_value.h"
#include "workbench/half_width.h"

namespace kestrum {
namespace {

constexpr std::string_view kFullWidthEquals = "＝";
constexpr std::string_view kRemainderMark = "……余数";
// An answer whose three places are all zeros is shown as a whole number.
constexpr std::string_view kZeroPlaces = ".000";
// A blank as a textbook prints it, read as the blank the generators write.
constexpr std::string_view kSquareBlank = "□";

// Each search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// The whole numbers before and after the first "/" of an expression, -1 for a text that is not
// one; without a "/" the text before is empty and the text after is the whole expression.
std::pair<int, int> WholeNumberOperands(std::string_view expression) {
  // Examples: "17/5" gives {17, 5}; "17" gives {-1, 17}, because the empty text before is no
  // number; "3+4/2" gives {-1, 2}.
  const std::size_t slash = expression.find('/');
  const bool divides = slash != std::string_view::npos;
  const std::string_view before = divides ? expression.substr(0, slash) : std::string_view();
  const std::string_view after = divides ? expression.substr(slash + 1) : expression;
  return {ReadWholeNumber(before).value_or(-1), ReadWholeNumber(after).value_or(-1)};
}

// Text replaces the input line. Failure is set only when no value or filled number could be found.
struct AnsweredLine {
  std::string Text;
  std::optional<std::string> Failure;  // why the line's value could not be computed
};

// A fill-in-the-blank exercise, "（  ）＋8＝15" or "□＋8＝15", answered or not: the missing number
// goes into the brackets, "（7）＋8＝15". Nothing for any other line.
std::optional<AnsweredLine> AnswerBlankLine(std::string_view line) {
  // "□" is turned into kBlankText before reading, so a textbook's square blank parses like the
  // generators' brackets.
  const std::optional<FilledBlank> blank =
      ReadFilledBlank(ReplaceAll(std::string(line), kSquareBlank, kBlankText));
  if (!blank) return std::nullopt;
  if (std::optional<std::string> filled = FillBlank(blank->BlankLine)) {
    return AnsweredLine{std::move(*filled), std::nullopt};
  }
  // No number fits: the blank line keeps its empty brackets, gets kEvaluationFailedAnswer after it
  // and is reported as a failure.
  return AnsweredLine{blank->BlankLine + " " + kEvaluationFailedAnswer,
                      std::string("括号里没有合适的数")};
}

AnsweredLine AnswerLine(std::string_view line, int places) {
  // Blank exercises are tried first because they carry an equals sign too and would otherwise be
  // cut after it and evaluated.
  if (std::optional<AnsweredLine> blank = AnswerBlankLine(line)) return std::move(*blank);
  // A line with no equals sign of either width is kept unchanged and is not counted as a failure.
  if (line.find('=') == std::string_view::npos &&
      line.find(kFullWidthEquals) == std::string_view::npos) {
    return {std::string(line), std::nullopt};
  }
  // Each "＝" becomes " =", so one find('=') locates the first equals sign of either kind.
  // Everything after it is dropped, including an old answer: "3＋4＝9" is cut to "3＋4 =".
  const std::string text = ReplaceAll(std::string(line), kFullWidthEquals, " =");
  std::string answered = text.substr(0, text.find('=') + 1);

  // The kept prefix, with equals signs and blanks removed, becomes the ASCII expression that
  // SolveExpression expects. The prefix itself stays as the line's visible start.
  std::string expression = ToHalfWidth(answered);
  std::erase(expression, '=');
  std::erase(expression, ' ');
  answered.push_back(' ');

  SolvedAnswer answer = SolveExpression(expression, places);
  if (answer.Failure) {
    answered.append(kEvaluationFailedAnswer);
    return {answered, answer.Failure};
  }
  answered.append(answer.Text);
  return {answered, std::nullopt};
}

// One failure gives "第3行无法计算：<reason>". Several give "有4行无法计算，第一处是第3行：<reason>", naming only the
// first.
std::string FailureSummary(const SolveReport& report) {
  std::string summary;
  if (report.FailedLines > 1) {
    summary.append("有").append(std::to_string(report.FailedLines)).append("行无法计算，第一处是");
  }
  summary.append("第").append(std::to_string(report.FirstFailedLine)).append("行");
  summary.append(report.FailedLines > 1 ? "：" : "无法计算：").append(report.FirstFailure);
  return summary;
}

}  // namespace

SolvedAnswer SolveExpression(std::string_view expression, int places) {
  const ExerciseValue value = ComputeExerciseValue(expression);
  // The infinite sign is checked before Value, so a constant divided by 0 answers "inf" or "-inf"
  // rather than failing.
  if (value.InfiniteSign != 0) return {value.InfiniteSign > 0 ? "inf" : "-inf", std::nullopt, true};
  if (!value.Value) return {"", value.Failure};
  std::string answer = RoundHalfAway(*value.Value, places);
  // A whole number "/" a whole number is also answered with quotient and remainder.
  const auto [dividend, divisor] = WholeNumberOperands(expression);
  // The remainder form is used only for a dividend of 0 or more, a positive divisor and a non-zero
  // remainder. With places 2, "17/5" gives "3……余数2  (3.40)". "15/5" and "-7/2" keep the plain
  // rounded answer.
  if (dividend >= 0 && divisor > 0 && dividend % divisor > 0) {
    std::string withRemainder = std::to_string(dividend / divisor);
    withRemainder.append(kRemainderMark).append(std::to_string(dividend % divisor));
    withRemainder.append("  (").append(answer).append(")");
    answer = std::move(withRemainder);
  }
  // With three places, "5.000" becomes "5". The remainder form ends in ")" and is never cut.
  if (answer.ends_with(kZeroPlaces)) answer.resize(answer.size() - kZeroPlaces.size());
  return {answer, std::nullopt};
}

std::optional<int> ReadWholeNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  // Blanks and tabs are trimmed on both sides; a text of blanks only gives nothing.
  text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
  // from_chars takes a minus sign but not a plus sign.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // After a leading "+" is removed, a "-" would be accepted by from_chars, so "+-5" is refused
    // here.
    if (text.starts_with('-')) return std::nullopt;
  }
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters or a value outside int's range give nothing: "12a" and "99999999999" both
  // fail.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

int ChooseAnswerPlaces(const std::optional<std::string>& boxText, int spinValue) {
  // A cancelled box reads the spin value as text. Unreadable text such as "abc" gives 3
  // (kPlacesForUnreadableText).
  return ReadWholeNumber(boxText.value_or(std::to_string(spinValue)))
      .value_or(kPlacesForUnreadableText);
}

std::vector<std::string> AnswerLines(const std::vector<std::string>& lines, int places,
                                     SolveReport& report) {
  std::vector<std::string> answered;
  answered.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    AnsweredLine line = AnswerLine(lines[i], places);
    if (line.Failure) {
      // Only the first failure's line and reason are kept; later ones just raise the count.
      if (report.FailedLines == 0) {
        report.FirstFailedLine = static_cast<int>(i + 1);
        report.FirstFailure = *line.Failure;
      }
      ++report.FailedLines;
    }
    answered.push_back(std::move(line.Text));
  }
  return answered;
}

std::optional<int> AskAnswerPlaces(int spinValue, InputBox& box, MessageSink& sink) {
  const std::string spinText = std::to_string(spinValue);
  const int places =
      ChooseAnswerPlaces(box.Ask(kPlacesCaption, kPlacesPrompt, spinText), spinValue);
  // The range check comes after ChooseAnswerPlaces, so a spin value outside 0 to 18 is also
  // refused when the box is cancelled.
  if (places < 0 || places > kMaxAnswerPlaces) {
    std::string message("答案保留小数位应为0到");
    sink.ShowMessage(message.append(std::to_string(kMaxAnswerPlaces)).append("之间的整数"));
    return std::nullopt;
  }
  return places;
}

bool SolveExerciseArea(std::vector<std::string>& lines, int spinValue, InputBox& box,
                       MessageSink& sink) {
  if (lines.empty()) return false;
  const std::optional<int> places = AskAnswerPlaces(spinValue, box, sink);
  if (!places) return false;
  SolveReport report;
  std::vector<std::string> answered = AnswerLines(lines, *places, report);
  // `lines` is swapped only after every line is answered, so a refused P leaves it untouched. The
  // failure summary is shown after the swap.
  lines.swap(answered);
  if (report.FailedLines > 0) sink.ShowMessage(FailureSummary(report));
  return true;
}

}  // namespace kestrum
