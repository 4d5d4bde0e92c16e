/*
 * Converts between the lines of a fill-in-the-blank exercise: a generated exercise with its
 * answer, the sheet line with one operand blanked, and that line with something in the brackets.
 * LeaveBlank makes the blanked pair from a generated pair whose shown result is exact.
 * FindMissingNumber and FillBlank work the missing operand back from the other operand and the
 * result by the inverse operation. ReadFilledBlank and FillsBlank read what was written into the
 * brackets. All of them cut an exercise at one operation sign with SplitTwoTerms.
 */
#include "workbench/blank_exercises.h"

#include "workbench/exact_rational.h"
#include "workbench/exercise_answer.h"
#include "workbench/exercise_reading.h"
#include "workbench/half_width.h"
#include "workbench/sheet.h"

namespace kestrum {
namespace {

// The most decimals a missing number may need.
constexpr int kMostBlankPlaces = 12;

constexpr std::string_view kOpenBracket = "（";
constexpr std::string_view kCloseBracket = "）";
constexpr std::string_view kEquals = kEqualsSign;

// "a ＋ b" cut at its operation sign.
struct TwoTerms {
  std::string_view First;
  int Operation = 0;
  std::string_view Second;
};

std::optional<TwoTerms> SplitTwoTerms(std::string_view exercise) {
  // Signs are tried in operation order and the first that occurs splits the text, so the cut goes
  // at the sign with the lowest operation number present, not at the leftmost sign.
  for (int operation = 0; operation < kOperationCount; ++operation) {
    const std::string_view sign = kOperationSign[operation];
    const std::size_t at = exercise.find(sign);
    if (at == std::string_view::npos) continue;
    return TwoTerms{exercise.substr(0, at), operation, exercise.substr(at + sign.size())};
  }
  return std::nullopt;
}

std::optional<ExactRational> ReadNumber(std::string_view text) {
  std::string ascii = ToHalfWidth(text);
  // Blanks are dropped after the half-width conversion, so blanks around a number in brackets or
  // after the equals sign do not stop it being read.
  std::erase(ascii, ' ');
  return ReadDecimal(ascii);
}

// The missing operand of `known` (the other operand) and `result`, from the inverse operation.
std::optional<ExactRational> MissingOperand(int operation, bool firstMissing,
                                            const ExactRational& known,
                                            const ExactRational& result) {
  // Each case undoes the exercise: "（  ）＋8＝15" gives 15－8＝7; for － the first operand is result
  // plus second and the second is first minus result; for × either operand is result ÷ known.
  switch (operation) {
    case kAddition:
      return Subtract(result, known);
    case kSubtraction:
      return firstMissing ? Add(result, known) : Subtract(known, result);
    case kMultiplication:
      return Divide(result, known);
  }
  // Division is the case left: "（  ）÷4＝9" gives 9×4＝36 and "36÷（  ）＝4" gives 36÷4＝9.
  return firstMissing ? Multiply(result, known) : Divide(known, result);
}

// The decimal text of `value` with as few places as it needs, or nothing when it needs too many.
std::optional<std::string> DecimalText(const ExactRational& value) {
  // The fewest places whose rounding reads back as exactly the value win: 3/8 fails at 0, 1 and 2
  // places ("0", "0.4", "0.38") and gives "0.375"; 1/3 never reads back and gives nothing.
  for (int places = 0; places <= kMostBlankPlaces; ++places) {
    const std::string text = RoundHalfAway(value, places);
    if (ReadDecimal(text) == value) return text;
  }
  return std::nullopt;
}

std::string Bracketed(std::string_view text) {
  std::string bracketed(kOpenBracket);
  bracketed.append(text);
  bracketed.append(kCloseBracket);
  return bracketed;
}

}  // namespace

std::optional<ExerciseLines> LeaveBlank(const ExerciseLines& lines, int position) {
  // The answer must be the exercise line followed by the result, so the result is the answer's
  // tail after it.
  if (!lines.Exercise.ends_with(kEquals) || !lines.Answer.starts_with(lines.Exercise)) {
    return std::nullopt;
  }
  const std::string_view exercise =
      std::string_view(lines.Exercise).substr(0, lines.Exercise.size() - kEquals.size());
  const std::string_view result = std::string_view(lines.Answer).substr(lines.Exercise.size());
  const std::optional<TwoTerms> terms = SplitTwoTerms(exercise);
  const std::optional<ExactRational> shown = ReadDecimal(result);
  const std::optional<PlainExercise> exact = ReadPlainExercise(exercise);
  // The shown result must be a plain decimal equal to the exact value, which rules out a rounded
  // quotient such as "10÷3＝3.33", a remainder or failure text.
  if (!terms || !shown || !exact || exact->Value != *shown) return std::nullopt;

  // A whole-number division's key form "10.00" is shown as the number it is.
  const std::string shownResult = exact->Kind == ExerciseKind::kWholeNumbers
                                      ? RoundHalfAway(exact->Value, 0)
                                      : std::string(result);
  const std::string_view sign = kOperationSign[terms->Operation];
  // Any position other than 0 blanks the second operand.
  const std::string_view missing = position == 0 ? terms->First : terms->Second;
  const auto write = [&](std::string_view blank) {
    std::string line(position == 0 ? blank : terms->First);
    line.append(sign);
    line.append(position == 0 ? terms->Second : blank);
    line.append(kEqualsSign);
    line.append(shownResult);
    return line;
  };
  return ExerciseLines{write(Bracketed(missing)), write(kBlankText)};
}

std::optional<MissingNumber> FindMissingNumber(std::string_view line) {
  const std::optional<ExerciseLineParts> parts = SplitExerciseLine(line);
  if (!parts) return std::nullopt;
  const std::optional<TwoTerms> terms = SplitTwoTerms(parts->Exercise);
  if (!terms) return std::nullopt;
  // The operand must be exactly kBlankText; the other operand and the result must then read as
  // numbers, so a line with both operands blank gives nothing.
  const bool firstMissing = terms->First == kBlankText;
  if (!firstMissing && terms->Second != kBlankText) return std::nullopt;
  const std::optional<ExactRational> known = ReadNumber(firstMissing ? terms->Second : terms->First);
  const std::optional<ExactRational> result = ReadNumber(parts->Rest);
  if (!known || !result) return std::nullopt;
  const std::optional<ExactRational> missing =
      MissingOperand(terms->Operation, firstMissing, *known, *result);
  // A negative missing number is refused: "（  ）＋8＝5" would need －3.
  if (!missing || missing->Negative) return std::nullopt;
  std::optional<std::string> text = DecimalText(*missing);
  if (!text) return std::nullopt;
  return MissingNumber{*missing, std::move(*text)};
}

std::optional<std::string> FillBlank(std::string_view line) {
  const std::optional<MissingNumber> missing = FindMissingNumber(line);
  if (!missing) return std::nullopt;
  std::string filled(line);
  // The first kBlankText in the line is the blank operand, since the other operand read as a
  // number.
  filled.replace(line.find(kBlankText), kBlankText.size(), Bracketed(missing->Text));
  return filled;
}

std::optional<FilledBlank> ReadFilledBlank(std::string_view line) {
  const std::optional<ExerciseLineParts> parts = SplitExerciseLine(line);
  if (!parts || !ReadNumber(parts->Rest)) return std::nullopt;
  const std::optional<TwoTerms> terms = SplitTwoTerms(parts->Exercise);
  if (!terms) return std::nullopt;
  const auto inside = [](std::string_view operand) -> std::optional<std::string_view> {
    // An operand counts as filled when it is in brackets and holds nothing, blanks only or a
    // decimal; what it holds is returned as written, before the half-width conversion.
    if (!operand.starts_with(kOpenBracket) || !operand.ends_with(kCloseBracket)) return std::nullopt;
    operand.remove_prefix(kOpenBracket.size());
    operand.remove_suffix(kCloseBracket.size());
    std::string ascii = ToHalfWidth(operand);
    std::erase(ascii, ' ');
    if (!ascii.empty() && !ReadDecimal(ascii)) return std::nullopt;
    return operand;
  };
  const std::optional<std::string_view> first = inside(terms->First);
  const std::optional<std::string_view> second = inside(terms->Second);
  // Exactly one operand must be bracketed; with both or neither the line is not a filled blank.
  if (first.has_value() == second.has_value()) return std::nullopt;
  const std::string_view bracketed = first ? terms->First : terms->Second;
  // The offset is where the bracketed view lies within `line`, so "（7）＋8＝15" gives "（  ）＋8＝15"
  // with "7" as Written.
  const std::size_t at = static_cast<std::size_t>(bracketed.data() - line.data());
  std::string blankLine(line);
  blankLine.replace(at, bracketed.size(), kBlankText);
  return FilledBlank{std::move(blankLine), std::string(first ? *first : *second)};
}

bool FillsBlank(std::string_view exerciseLine, std::string_view answerLine) {
  const std::size_t at = exerciseLine.find(kBlankText);
  if (at == std::string_view::npos) return false;
  std::string before(exerciseLine.substr(0, at));
  before.append(kOpenBracket);
  std::string after(kCloseBracket);
  after.append(exerciseLine.substr(at + kBlankText.size()));
  // The answer must be longer than prefix and suffix together with no closing bracket between
  // them: for "（  ）＋8＝15", "（7）＋8＝15" leaves "7" between "（" and "）＋8＝15".
  return answerLine.size() > before.size() + after.size() && answerLine.starts_with(before) &&
         answerLine.ends_with(after) &&
         answerLine.substr(before.size(), answerLine.size() - before.size() - after.size())
                 .find(kCloseBracket) == std::string_view::npos;
}

}  // namespace kestrum
