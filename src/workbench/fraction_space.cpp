#include "workbench/fraction_space.h"

#include <tuple>
#include <stdexcept>
#include <utility>
#include <vector>

#include "workbench/sheet.h"

namespace kestrum {
namespace {

// The candidates of one side: whole parts and the values numerators and denominators take.
struct Side {
  int WholeLow;
  int WholeHigh;  // below WholeLow when there is no whole part to take
  int Low;        // 10^(digits-1)
  int High;       // 10^digits - 2

  std::uint64_t Wholes() const {
    return WholeHigh < WholeLow ? 0 : static_cast<std::uint64_t>(WholeHigh - WholeLow + 1);
  }
  std::uint64_t Values() const { return static_cast<std::uint64_t>(High - Low + 1); }
};

Side SideOf(int minimum, int maximum, int digits, bool proper) {
  int low = 1;
  for (int i = 1; i < digits; ++i) low *= 10;
  Side side{minimum, maximum - 1, low, low * 10 - 2};
  if (proper) side.WholeHigh = minimum == 0 ? 0 : -1;
  return side;
}

struct Layout {
  int Operation;
  Side First;
  Side Second;
  bool Like;
  ExerciseConstraints Constraints;
};

// Value comparison of two mixed numbers by cross products, below 10^18.
bool Below(const MixedNumber& x, const MixedNumber& y) {
  const std::int64_t left = (static_cast<std::int64_t>(x.Whole) * x.Denominator + x.Numerator) *
                            y.Denominator;
  const std::int64_t right = (static_cast<std::int64_t>(y.Whole) * y.Denominator + y.Numerator) *
                             x.Denominator;
  return left < right;
}

// The space's own rule and then the constraints; counts what turned the exercise down.
bool Allowed(const Layout& layout, const ShownExercise& exercise, UnmetCounts* unmet) {
  if (layout.Operation == kSubtraction && Below(exercise.First, exercise.Second)) return false;
  const ConstraintRow* row =
      FirstUnmetConstraint(layout.Constraints, ExerciseType::kFraction, exercise);
  if (row == nullptr) return true;
  if (unmet != nullptr) ++(*unmet)[static_cast<std::size_t>(row->Id)];
  return false;
}

std::uint64_t PairsBelow(std::uint64_t values) { return values * (values - 1) / 2; }

// Sum of j^2 for j = 1 .. n: the (numerator, numerator, denominator) triples of like fractions.
std::uint64_t SquaresUpTo(std::uint64_t n) { return n * (n + 1) * (2 * n + 1) / 6; }

// How many candidates the space has before the constraints, saturating at `limit` + 1.
std::uint64_t CandidateCount(const Layout& layout, std::uint64_t limit) {
  const long double wholes =
      static_cast<long double>(layout.First.Wholes()) * static_cast<long double>(layout.Second.Wholes());
  long double fractions;
  if (layout.Like) {
    fractions = static_cast<long double>(SquaresUpTo(layout.First.Values() - 1));
  } else {
    fractions = static_cast<long double>(PairsBelow(layout.First.Values())) *
                static_cast<long double>(PairsBelow(layout.Second.Values()));
  }
  const long double count = wholes * fractions;
  return count > static_cast<long double>(limit) ? limit + 1 : static_cast<std::uint64_t>(count);
}

ShownExercise MakeExercise(int operation, const MixedNumber& first, const MixedNumber& second) {
  ShownExercise exercise;
  exercise.Operation = operation;
  exercise.First = first;
  exercise.Second = second;
  return exercise;
}

// Every candidate in a fixed order.
template <typename Visit>
void VisitCandidates(const Layout& layout, Visit visit) {
  const Side& one = layout.First;
  const Side& two = layout.Second;
  for (int w1 = one.WholeLow; w1 <= one.WholeHigh; ++w1) {
    for (int w2 = two.WholeLow; w2 <= two.WholeHigh; ++w2) {
      if (layout.Like) {
        for (int d = one.Low + 1; d <= one.High; ++d) {
          for (int n1 = one.Low; n1 < d; ++n1) {
            for (int n2 = one.Low; n2 < d; ++n2) visit(MixedNumber{w1, n1, d}, MixedNumber{w2, n2, d});
          }
        }
        continue;
      }
      for (int d1 = one.Low + 1; d1 <= one.High; ++d1) {
        for (int n1 = one.Low; n1 < d1; ++n1) {
          for (int d2 = two.Low + 1; d2 <= two.High; ++d2) {
            for (int n2 = two.Low; n2 < d2; ++n2) {
              visit(MixedNumber{w1, n1, d1}, MixedNumber{w2, n2, d2});
            }
          }
        }
      }
    }
  }
}

bool OnSide(const Side& side, const MixedNumber& number) {
  return number.Whole >= side.WholeLow && number.Whole <= side.WholeHigh &&
         number.Numerator >= side.Low && number.Denominator <= side.High;
}

bool WrittenBefore(const MixedNumber& x, const MixedNumber& y) {
  return std::tie(x.Whole, x.Numerator, x.Denominator) <
         std::tie(y.Whole, y.Numerator, y.Denominator);
}

// With "no exercise twice" a+b and b+a (a×b and b×a) are one exercise. When both are in the
// space, which holds the one exactly when it holds the other (every constraint treats the two
// operands of a sum or a product alike), the one with the operand written first in front stays.
bool IsCommutedTwin(const Layout& layout, const MixedNumber& first, const MixedNumber& second) {
  const bool commutes = layout.Operation == kAddition || layout.Operation == kMultiplication;
  return commutes && layout.Constraints.Distinct && WrittenBefore(second, first) &&
         OnSide(layout.First, second) && OnSide(layout.Second, first);
}

class ListedFractions : public ExerciseSpace {
 public:
  explicit ListedFractions(const Layout& layout) {
    VisitCandidates(layout, [&](const MixedNumber& first, const MixedNumber& second) {
      if (IsCommutedTwin(layout, first, second)) return;
      const ShownExercise exercise = MakeExercise(layout.Operation, first, second);
      if (Allowed(layout, exercise, nullptr)) exercises_.push_back(exercise);
    });
  }

  std::optional<std::uint64_t> Count() const override { return exercises_.size(); }
  ShownExercise Pick(std::uint64_t index) const override { return exercises_.at(index); }

 private:
  std::vector<ShownExercise> exercises_;
};

class DrawnFractions : public ExerciseSpace {
 public:
  explicit DrawnFractions(Layout layout) : layout_(std::move(layout)) {}

  std::optional<std::uint64_t> Count() const override { return std::nullopt; }
  ShownExercise Pick(std::uint64_t) const override {
    throw std::logic_error("a drawn space has no index");
  }

  std::optional<ShownExercise> Draw(RandomSource& random, UnmetCounts& unmet) const override {
    MixedNumber first{DrawWhole(layout_.First, random)};
    MixedNumber second{DrawWhole(layout_.Second, random)};
    if (layout_.Like) {
      // Uniform over (n1, n2, d) with both numerators below d.
      const Side& side = layout_.First;
      const int d = side.Low + 1 + DrawBelow(side.High - side.Low, random);
      first.Numerator = side.Low + DrawBelow(side.High - side.Low, random);
      second.Numerator = side.Low + DrawBelow(side.High - side.Low, random);
      if (first.Numerator >= d || second.Numerator >= d) return std::nullopt;
      first.Denominator = d;
      second.Denominator = d;
    } else if (!DrawFraction(layout_.First, random, first) ||
               !DrawFraction(layout_.Second, random, second)) {
      return std::nullopt;
    }
    const ShownExercise exercise = MakeExercise(layout_.Operation, first, second);
    if (!Allowed(layout_, exercise, &unmet)) return std::nullopt;
    return exercise;
  }

 private:
  static int DrawBelow(int n, RandomSource& random) { return random.Random(n); }
  static int DrawWhole(const Side& side, RandomSource& random) {
    return side.WholeLow + random.Random(side.WholeHigh - side.WholeLow + 1);
  }
  // Two different values, the smaller one the numerator: uniform over the pairs.
  static bool DrawFraction(const Side& side, RandomSource& random, MixedNumber& number) {
    const int x = side.Low + random.Random(static_cast<int>(side.Values()));
    const int y = side.Low + random.Random(static_cast<int>(side.Values()));
    if (x == y) return false;
    number.Numerator = std::min(x, y);
    number.Denominator = std::max(x, y);
    return true;
  }

  Layout layout_;
};

}  // namespace

std::unique_ptr<ExerciseSpace> MakeFractionSpace(const ExerciseSettings& settings,
                                                 const ExerciseConstraints& constraints,
                                                 int operation, bool count) {
  Layout layout{operation,
                SideOf(settings.Min1, settings.Max1, settings.Places1, constraints.Proper),
                SideOf(settings.Min2, settings.Max2, settings.Places2, constraints.Proper),
                constraints.LikeDenominators, constraints};
  // Like denominators need the same digit count on both sides; without it nothing is allowed.
  if (layout.Like && settings.Places1 != settings.Places2) {
    layout.Second.WholeHigh = layout.Second.WholeLow - 1;
  }
  const std::uint64_t listed = count ? kMostListedFractions : kFractionsListedAtOnce;
  if (CandidateCount(layout, listed) <= listed) {
    return std::make_unique<ListedFractions>(layout);
  }
  return std::make_unique<DrawnFractions>(layout);
}

}  // namespace kestrum
