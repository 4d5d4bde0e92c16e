#include "workbench/multi_term_exercises.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "workbench/bracket_placement.h"
#include "workbench/exact_rational.h"
#include "workbench/exercise_answer.h"
#include "workbench/generators_common.h"
#include "workbench/half_width.h"

namespace kestrum {
namespace {

// Draws one pass may spend on finding a usable exercise.
constexpr int kDrawsPerPass = 20;
// A divisor range this small is searched whole; a larger one is tried at random.
constexpr std::int64_t kMostScannedDivisors = 4096;
constexpr int kDivisorTries = 64;
// A step's operands are checked as decimals of at most this many places.
constexpr int kMostStepPlaces = 12;

// A term as shown, scaled by 10^Places, with the scaled range it was drawn from.
struct DrawnTerm {
  std::int64_t Scaled = 0;
  int Places = 0;
  std::int64_t Lowest = 0;
  std::int64_t Highest = 0;
};

std::int64_t PowerOfTen(int places) {
  std::int64_t power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  return power;
}

std::string PowerOfTenText(int places) {
  std::string text(static_cast<std::size_t>(places) + 1, '0');
  text.front() = '1';
  return text;
}

// Whole numbers in [max(minimum, 1), maximum]; decimals from one place-unit (at most 0.1) above
// the minimum up to the maximum.
DrawnTerm DrawTerm(ExerciseType type, int minimum, int maximum, int places, RandomSource& random) {
  DrawnTerm term;
  term.Places = type == ExerciseType::kInteger ? 0 : places;
  const std::int64_t scale = PowerOfTen(term.Places);
  term.Lowest = type == ExerciseType::kInteger
                    ? std::max(minimum, 1)
                    : minimum * scale + std::max<std::int64_t>(scale / 10, 1);
  term.Highest = maximum * scale;
  const auto count = static_cast<std::uint64_t>(term.Highest - term.Lowest + 1);
  term.Scaled = term.Lowest + static_cast<std::int64_t>(random.RandomIndex(count));
  return term;
}

ExactRational ValueOf(const DrawnTerm& term) {
  return MakeRational(false, std::to_string(term.Scaled), PowerOfTenText(term.Places));
}

std::string TextOf(const DrawnTerm& term) { return ScaledDecimalText(term.Scaled, term.Places); }

std::optional<std::int64_t> ReadInt64(const std::string& digits) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// value · 10^places as a whole number, or nothing when it is not whole or too large.
std::optional<std::int64_t> ScaledWhole(const ExactRational& value, int places) {
  const ExactRational scaled = Multiply(value, MakeRational(false, PowerOfTenText(places)));
  if (!IsWhole(scaled) || scaled.Negative) return std::nullopt;
  return ReadInt64(scaled.Numerator);
}

// A step operand as a scaled decimal, for the constraint checks.
std::optional<std::pair<std::int64_t, int>> AsScaled(const ExactRational& value) {
  for (int places = 0; places <= kMostStepPlaces; ++places) {
    if (const std::optional<std::int64_t> scaled = ScaledWhole(value, places)) {
      return std::pair{*scaled, places};
    }
  }
  return std::nullopt;
}

// Below 0, 0 or above 0 as `value` is below, at or above `bound`.
int CompareWith(const ExactRational& value, std::int64_t bound) {
  const std::string digits = std::to_string(bound < 0 ? -bound : bound);
  const ExactRational difference = Subtract(value, MakeRational(bound < 0, digits));
  if (difference == ExactRational{}) return 0;
  return difference.Negative ? -1 : 1;
}

ExactRational Apply(int operation, const ExactRational& a, const ExactRational& b) {
  switch (operation) {
    case kAddition:
      return Add(a, b);
    case kSubtraction:
      return Subtract(a, b);
    case kMultiplication:
      return Multiply(a, b);
  }
  return Divide(a, b).value_or(ExactRational{});
}

// The exercise read as a tree: a leaf is a term, any other node an operation on two nodes.
struct Node {
  int Operation = -1;
  int Left = -1;
  int Right = -1;
  int Term = -1;
};

// One drawn exercise: builds its tree by precedence and works it out step by step.
class MultiTermDraw {
 public:
  MultiTermDraw(ExerciseType type, const ExerciseSettings& settings, RandomSource& random)
      : type_(type), settings_(settings), random_(random) {
    stepConstraints_ = settings.Constraints;
    stepConstraints_.Distinct = false;
    stepConstraints_.AnswerMin.reset();
    stepConstraints_.AnswerMax.reset();
    stepConstraints_.Remainder = ColumnRule::kAny;
    checkSteps_ = AnyConstraintChosen(stepConstraints_, type, settings.Operation);
  }

  // The exercise's text before the equals sign, or nothing when the draw is not usable.
  std::optional<std::string> Draw() {
    terms_.clear();
    operations_.clear();
    nodes_.clear();
    bracket_.reset();
    terms_.push_back(DrawTerm(type_, settings_.Min1, settings_.Max1, settings_.Places1, random_));
    for (int i = 1; i < settings_.Terms; ++i) {
      terms_.push_back(DrawTerm(type_, settings_.Min2, settings_.Max2, settings_.Places2, random_));
      operations_.push_back(DrawOperation(settings_, random_));
    }
    if (settings_.Brackets) {
      const std::vector<BracketSpan> spans = SpansThatMatter(operations_);
      if (spans.empty()) return std::nullopt;
      bracket_ = spans[static_cast<std::size_t>(random_.Random(static_cast<int>(spans.size())))];
    }
    const int root = Build(0, settings_.Terms - 1);
    const std::optional<ExactRational> answer = Work(root);
    if (!answer) return std::nullopt;
    const ExerciseConstraints& c = settings_.Constraints;
    if (c.AnswerMin && CompareWith(*answer, *c.AnswerMin) < 0) return std::nullopt;
    if (c.AnswerMax && CompareWith(*answer, *c.AnswerMax) > 0) return std::nullopt;
    return Text();
  }

 private:
  int AddNode(Node node) {
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
  }

  // The tree of terms first..last: the bracketed span as one item when it lies strictly inside,
  // × and ÷ folded from the left first, then ＋ and －.
  int Build(int first, int last) {
    std::vector<int> items;
    std::vector<int> between;  // the operation after each item but the last
    for (int at = first; at <= last;) {
      int end = at;
      if (bracket_ && bracket_->First == at && !(first == at && last == bracket_->Last)) {
        end = bracket_->Last;
        items.push_back(Build(at, end));
      } else {
        items.push_back(AddNode({-1, -1, -1, at}));
      }
      if (end < last) between.push_back(operations_[static_cast<std::size_t>(end)]);
      at = end + 1;
    }
    std::vector<int> products{items.front()};
    std::vector<int> sums;
    for (std::size_t i = 1; i < items.size(); ++i) {
      const int operation = between[i - 1];
      if (operation == kMultiplication || operation == kDivision) {
        products.back() = AddNode({operation, products.back(), items[i], -1});
      } else {
        sums.push_back(operation);
        products.push_back(items[i]);
      }
    }
    int tree = products.front();
    for (std::size_t i = 0; i < sums.size(); ++i) {
      tree = AddNode({sums[i], tree, products[i + 1], -1});
    }
    return tree;
  }

  // The exact value of `index`, or nothing when one of its steps is not allowed.
  std::optional<ExactRational> Work(int index) {
    const Node node = nodes_[static_cast<std::size_t>(index)];
    if (node.Term >= 0) return ValueOf(terms_[static_cast<std::size_t>(node.Term)]);
    std::optional<ExactRational> left = Work(node.Left);
    std::optional<ExactRational> right = Work(node.Right);
    if (!left || !right) return std::nullopt;
    if (node.Operation == kDivision && !MakeWholeQuotient(node, *left, *right)) return std::nullopt;
    const ExactRational value = Apply(node.Operation, *left, *right);
    if (value.Negative) return std::nullopt;
    if (checkSteps_ && !StepMeetsConstraints(node.Operation, *left, *right)) return std::nullopt;
    return value;
  }

  // Moves a one-term dividend or divisor so that left ÷ right is whole; updates the operand.
  bool MakeWholeQuotient(const Node& node, ExactRational& left, ExactRational& right) {
    if (right == ExactRational{}) return false;
    if (IsWhole(*Divide(left, right))) return true;
    const Node& dividend = nodes_[static_cast<std::size_t>(node.Left)];
    const Node& divisor = nodes_[static_cast<std::size_t>(node.Right)];
    if (dividend.Term >= 0) {
      DrawnTerm& term = terms_[static_cast<std::size_t>(dividend.Term)];
      if (!MoveToMultiple(term, right)) return false;
      left = ValueOf(term);
      return true;
    }
    if (divisor.Term >= 0) {
      DrawnTerm& term = terms_[static_cast<std::size_t>(divisor.Term)];
      if (!MoveToDivisor(term, left)) return false;
      right = ValueOf(term);
      return true;
    }
    return false;
  }

  // term / 10^p = k · divisor for a whole k: the scaled term is a multiple of the numerator of
  // divisor · 10^p in lowest terms.
  static bool MoveToMultiple(DrawnTerm& term, const ExactRational& divisor) {
    const ExactRational step = Multiply(divisor, MakeRational(false, PowerOfTenText(term.Places)));
    const std::optional<std::int64_t> multiple = ReadInt64(step.Numerator);
    if (!multiple) return false;
    const std::optional<std::int64_t> moved =
        MultipleInRange(term.Scaled, term.Lowest, term.Highest, *multiple);
    if (!moved) return false;
    term.Scaled = *moved;
    return true;
  }

  // dividend / (term / 10^p) is whole when the scaled term divides dividend · 10^p.
  bool MoveToDivisor(DrawnTerm& term, const ExactRational& dividend) {
    const std::optional<std::int64_t> scaledDividend = ScaledWhole(dividend, term.Places);
    if (!scaledDividend || *scaledDividend == 0) return false;
    const std::int64_t count = term.Highest - term.Lowest + 1;
    if (count <= kMostScannedDivisors) {
      std::vector<std::int64_t> divisors;
      for (std::int64_t d = term.Lowest; d <= term.Highest; ++d) {
        if (*scaledDividend % d == 0) divisors.push_back(d);
      }
      // 1 divides everything; it is taken only when nothing else does.
      if (divisors.size() > 1 && divisors.front() == 1) divisors.erase(divisors.begin());
      if (divisors.empty()) return false;
      term.Scaled = divisors[random_.RandomIndex(divisors.size())];
      return true;
    }
    for (int tries = 0; tries < kDivisorTries; ++tries) {
      const std::int64_t d =
          term.Lowest + static_cast<std::int64_t>(random_.RandomIndex(static_cast<std::uint64_t>(count)));
      if (*scaledDividend % d != 0) continue;
      term.Scaled = d;
      return true;
    }
    return false;
  }

  bool StepMeetsConstraints(int operation, const ExactRational& a, const ExactRational& b) const {
    const auto first = AsScaled(a);
    const auto second = AsScaled(b);
    if (!first || !second) return false;
    ShownExercise step;
    step.Operation = operation;
    step.A = first->first;
    step.Places1 = first->second;
    step.B = second->first;
    step.Places2 = second->second;
    return MeetsConstraints(stepConstraints_, type_, step);
  }

  std::string Text() const {
    std::string text;
    for (std::size_t i = 0; i < terms_.size(); ++i) {
      const int at = static_cast<int>(i);
      if (bracket_ && bracket_->First == at) text.append("（");
      text.append(TextOf(terms_[i]));
      if (bracket_ && bracket_->Last == at) text.append("）");
      if (i < operations_.size()) text.append(kOperationSign[operations_[i]]);
    }
    return text;
  }

  ExerciseType type_;
  const ExerciseSettings& settings_;
  RandomSource& random_;
  ExerciseConstraints stepConstraints_;
  bool checkSteps_ = false;
  std::vector<DrawnTerm> terms_;
  std::vector<int> operations_;
  std::optional<BracketSpan> bracket_;
  std::vector<Node> nodes_;
};

ExerciseLines WriteExercise(const std::string& exercise, const ExerciseSettings& settings,
                            MessageSink& sink, Evaluator evaluate) {
  ExerciseLines lines{exercise + kEqualsSign, exercise + kEqualsSign};
  const std::optional<Extended> result =
      EvaluateAnswer(evaluate, ToHalfWidth(exercise), LetterValues{}, sink);
  const ExerciseAnswer answer = AnswerExercise(exercise, settings.AnswerPlaces);
  lines.Answer.append(result && !answer.Failure ? answer.Text : kEvaluationFailedText);
  return lines;
}

}  // namespace

void WriteMultiTermBlock(ExerciseType type, const ExerciseSettings& settings, Sheet& sheet,
                         RandomSource& random, MessageSink& sink, Evaluator evaluate) {
  const std::optional<ExerciseSettings> usable = UsableSettings(type, settings, sink);
  if (!usable) return;
  const ExerciseSettings& checked = *usable;
  MultiTermDraw draw(type, checked, random);
  std::set<std::string> written;
  const int count = WritePasses(checked, sheet, random, [&]() -> std::optional<ExerciseLines> {
    for (int tries = 0; tries < kDrawsPerPass; ++tries) {
      const std::optional<std::string> exercise = draw.Draw();
      if (!exercise) continue;
      if (checked.Constraints.Distinct && !written.insert(*exercise).second) continue;
      return WriteExercise(*exercise, checked, sink, evaluate);
    }
    return std::nullopt;
  });
  // Drawing cannot count what the settings allow: a short block says how short it is.
  if (count < checked.Count) sink.ShowMessage(MultiTermShortfallMessage(count, checked.Count));
}

std::string MultiTermShortfallMessage(int found, int asked) {
  std::string message = "按现在的设置只找到" + std::to_string(found) + "道题（要求" +
                        std::to_string(asked) + "道），";
  return message.append("请放宽数值范围或“更多设置”里的条件，或减少项数。");
}

}  // namespace kestrum
