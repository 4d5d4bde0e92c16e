/*
 * Builds the space of exercises "A op B" for one operation. Decimal operands are held as whole
 * numbers scaled by powers of ten, so 2.5 with one place is 25. MakeScaledSpace turns the settings
 * into a Layout with two pairings of operand ranges, and narrows B by the answer range and by A ≥
 * B. When few enough B values remain, CountedRows keeps a running total of allowed A per B, so
 * Pick maps an index to one exercise by binary search. Otherwise DrawnPairs draws A and B
 * uniformly and rejects pairs that fail. Both keep A ≥ B in shown value.
 */
#include "workbench/scaled_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "workbench/operand_row.h"
#include "workbench/sheet.h"

namespace kestrum {
namespace {

using Wide = __int128;

// Bounds of A beyond every range: clamping to them keeps the arithmetic in 64 bits.
constexpr std::int64_t kBelowAll = -1;
// 2^60 leaves headroom below the int64 limit for the High + 1 and span-width sums made on clamped
// bounds.
constexpr std::int64_t kAboveAll = std::int64_t{1} << 60;

Wide FloorDivide(Wide numerator, Wide denominator) {
  // Whole numbers divide by 1 on every row; a 128-bit division is slow.
  if (denominator == 1) return numerator;
  Wide quotient = numerator / denominator;
  // C++ division truncates toward zero, so an inexact negative quotient is moved down one: -7 / 2
  // gives -3, and floor is -4.
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return quotient;
}

// The ceiling is the negated floor of the negated numerator: 7 / 2 gives -floor(-3.5) = 4.
Wide CeilDivide(Wide numerator, Wide denominator) { return -FloorDivide(-numerator, denominator); }

std::int64_t Clamped(Wide value) {
  // A bound past either limit becomes that limit. An answer range no operand can reach then leaves
  // an empty span instead of overflowing.
  return static_cast<std::int64_t>(std::clamp<Wide>(value, kBelowAll, kAboveAll));
}

Span Intersect(Span x, Span y) { return {std::max(x.Low, y.Low), std::min(x.High, y.High)}; }

Wide PowerOfTen(int exponent) {
  Wide power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// What stays the same over every row of one operation.
struct Layout {
  ExerciseType Type;
  int Operation;
  int Places1;
  int Places2;
  Wide Scale1;
  Wide Scale2;
  // Pairing k: A from First[k] with B from Second[k].
  std::array<Span, 2> First;
  std::array<Span, 2> Second;
  ExerciseConstraints Constraints;

  bool Whole() const { return Type == ExerciseType::kInteger; }
  bool Multiplies() const { return Operation == kMultiplication || Operation == kDivision; }
};

// The shown values of a range at some places: whole numbers from max(minimum, 1); decimals from
// minimum + 0.1 (which rounds to the minimum without places) up to the maximum.
Span GridSpan(const ExerciseSettings& settings, int minimum, int maximum, int places) {
  // Whole numbers ignore places and start at 1 even when the minimum is 0.
  if (settings.Type == ExerciseType::kInteger) return {std::max(minimum, 1), maximum};
  const std::int64_t scale = static_cast<std::int64_t>(PowerOfTen(places));
  // With minimum 2, maximum 5 and one place, the scale is 10 and the span is [21, 50], shown as
  // 2.1 to 5.0.
  return {minimum * scale + (places > 0 ? scale / 10 : 0), maximum * scale};
}

// The A that the answer range allows beside B.
Span AnswerSpan(const Layout& layout, std::int64_t b) {
  const std::optional<std::int64_t>& lowest = layout.Constraints.AnswerMin;
  const std::optional<std::int64_t>& highest = layout.Constraints.AnswerMax;
  const Wide s1 = layout.Scale1;
  const Wide s2 = layout.Scale2;
  const Wide both = s1 * s2;
  Wide low = kBelowAll;
  Wide high = kAboveAll;
  switch (layout.Operation) {
    case kAddition:
      // The sum A/s1 + b/s2 ≥ L becomes A ≥ (L·s1·s2 − b·s1)/s2. For s1 = 10, s2 = 1, b = 3 and L
      // = 5, A ≥ 20, that is 2.0.
      if (lowest) low = CeilDivide(*lowest * both - b * s1, s2);
      if (highest) high = FloorDivide(*highest * both - b * s1, s2);
      break;
    case kSubtraction:
      // A/s1 − b/s2 ≥ L becomes A ≥ (L·s1·s2 + b·s1)/s2, and the maximum follows the same way.
      if (lowest) low = CeilDivide(*lowest * both + b * s1, s2);
      if (highest) high = FloorDivide(*highest * both + b * s1, s2);
      break;
    case kMultiplication:
      if (b == 0) {
        // Every product is 0.
        if ((lowest && *lowest > 0) || (highest && *highest < 0)) return {1, 0};
        break;
      }
      // A·b/(s1·s2) ≥ L becomes A ≥ L·s1·s2/b.
      if (lowest) low = CeilDivide(*lowest * both, b);
      if (highest) high = FloorDivide(*highest * both, b);
      break;
    case kDivision:
      if (layout.Whole()) {
        // The quotient q = A div B lies in [lowest, highest] for A in [lowest·B, highest·B + B − 1].
        if (lowest) low = static_cast<Wide>(*lowest) * b;
        // For lowest 3, highest 4 and b = 5, A runs over [15, 24], and 24 div 5 is still 4.
        if (highest) high = static_cast<Wide>(*highest) * b + b - 1;
      } else {
        // The quotient (A/s1)/(b/s2) ≥ L becomes A ≥ L·b·s1/s2.
        if (lowest) low = CeilDivide(*lowest * b * s1, s2);
        if (highest) high = FloorDivide(*highest * b * s1, s2);
      }
      break;
  }
  return {Clamped(low), Clamped(high)};
}

// Rows that hold nothing: a division by 0, and with no trivial exercises a B of 0, or of 1 in a
// product or a quotient.
bool RowIsEmpty(const Layout& layout, std::int64_t b) {
  if (layout.Operation == kDivision && b == 0) return true;
  if (!layout.Constraints.NoTrivial) return false;
  // b equal to Scale2 is a B shown as 1, for example 10 with one place.
  return b == 0 || (layout.Multiplies() && b == layout.Scale2);
}

RowSet RowFor(const Layout& layout, std::int64_t b) {
  RowSet set;
  // A ≥ B in shown value means A·s2 ≥ b·s1. For b = 25 (2.5), s2 = 10 and s1 = 1, A starts at 3.
  const Span atLeastB{Clamped(CeilDivide(static_cast<Wide>(b) * layout.Scale1, layout.Scale2)),
                      kAboveAll};
  const Span answer = AnswerSpan(layout, b);
  // B may belong to either pairing. Each pairing that holds B adds its A range, cut to A ≥ B and
  // to the answer range.
  for (int k = 0; k < 2; ++k) {
    if (!layout.Second[k].Holds(b)) continue;
    const Span part = Intersect(Intersect(layout.First[k], atLeastB), answer);
    if (!part.Empty()) set.Parts[set.PartCount++] = part;
  }
  // The two parts are sorted by Low and merged when they overlap or touch, so [1, 5] and [6, 9]
  // become [1, 9].
  if (set.PartCount == 2) {
    if (set.Parts[1].Low < set.Parts[0].Low) std::swap(set.Parts[0], set.Parts[1]);
    if (set.Parts[1].Low <= set.Parts[0].High + 1) {
      set.Parts[0].High = std::max(set.Parts[0].High, set.Parts[1].High);
      set.PartCount = 1;
    }
  }

  const ExerciseConstraints& c = layout.Constraints;
  // Digit and remainder rules apply only to whole numbers. A remainder rule keeps A to multiples
  // of b, for no remainder, or to non-multiples, for a remainder.
  if (layout.Whole()) {
    if (layout.Operation == kAddition && c.Carry != ColumnRule::kAny) {
      set.Digits = NoCarryBounds(b);
      set.Rule = c.Carry == ColumnRule::kNone ? RowRule::kWithinDigits : RowRule::kOutsideDigits;
    } else if (layout.Operation == kSubtraction && c.Borrow != ColumnRule::kAny) {
      set.Digits = NoBorrowBounds(b);
      set.Rule = c.Borrow == ColumnRule::kNone ? RowRule::kWithinDigits : RowRule::kOutsideDigits;
    } else if (layout.Operation == kDivision && c.Remainder != ColumnRule::kAny) {
      set.Modulus = b;
      set.Rule = c.Remainder == ColumnRule::kNone ? RowRule::kMultiples : RowRule::kNonMultiples;
    }
  }

  if (c.NoTrivial) {
    // 0, and 1 in a product or quotient, and a value equal to b in a difference or quotient.
    const auto exclude = [&set](std::int64_t value) {
      for (int i = 0; i < set.ExcludedCount; ++i) {
        if (set.Excluded[i] == value) return;
      }
      // The check above keeps duplicates out. In a whole-number division with b = 1, the values 0,
      // 1 and 1 leave two entries.
      set.Excluded[set.ExcludedCount++] = value;
    };
    exclude(0);
    if (layout.Multiplies()) exclude(static_cast<std::int64_t>(layout.Scale1));
    const bool sameTwice = layout.Operation == kSubtraction || layout.Operation == kDivision;
    const Wide sameAsB = static_cast<Wide>(b) * layout.Scale1;
    // A equal to B is excluded only when it lands on A's grid. For b = 5, s2 = 1 and s1 = 10, that
    // A is 50, shown as 5.0.
    if (sameTwice && sameAsB % layout.Scale2 == 0) {
      exclude(static_cast<std::int64_t>(sameAsB / layout.Scale2));
    }
  }
  return set;
}

ShownExercise MakeExercise(const Layout& layout, std::int64_t a, std::int64_t b) {
  ShownExercise exercise;
  exercise.Operation = layout.Operation;
  exercise.A = a;
  exercise.B = b;
  exercise.Places1 = layout.Places1;
  exercise.Places2 = layout.Places2;
  return exercise;
}

// The values B can take, in order, within `hull`.
std::vector<Span> RowSpans(const Layout& layout, Span hull) {
  std::vector<Span> spans;
  for (const Span& second : layout.Second) {
    const Span cut = Intersect(second, hull);
    if (!cut.Empty()) spans.push_back(cut);
  }
  std::sort(spans.begin(), spans.end(), [](Span x, Span y) { return x.Low < y.Low; });
  // Spans are merged as in RowFor, so B is walked in order without repeats.
  if (spans.size() == 2 && spans[1].Low <= spans[0].High + 1) {
    spans[0].High = std::max(spans[0].High, spans[1].High);
    spans.pop_back();
  }
  return spans;
}

// Every row counted; a row with nothing allowed is left out.
class CountedRows : public ExerciseSpace {
 public:
  CountedRows(Layout layout, const std::vector<Span>& spans) : layout_(std::move(layout)) {
    std::uint64_t total = 0;
    for (const Span& span : spans) {
      for (std::int64_t b = span.Low; b <= span.High; ++b) {
        if (RowIsEmpty(layout_, b)) continue;
        const RowSet set = RowFor(layout_, b);
        if (set.PartCount == 0) continue;
        // Counting up to the last part's High counts every allowed A in the row.
        const std::int64_t count = CountUpTo(set, set.Parts[set.PartCount - 1].High);
        // Rows with nothing allowed are skipped, so totals strictly increase, which the binary
        // search in Pick relies on.
        if (count <= 0) continue;
        total += static_cast<std::uint64_t>(count);
        rows_.push_back({b, total});
      }
    }
  }

  std::optional<std::uint64_t> Count() const override {
    // An empty space counts 0. Nothing, by contrast, marks a space that is drawn.
    return rows_.empty() ? 0 : rows_.back().Total;
  }

  ShownExercise Pick(std::uint64_t index) const override {
    const auto row = std::upper_bound(rows_.begin(), rows_.end(), index,
                                      [](std::uint64_t i, const Row& r) { return i < r.Total; });
    if (row == rows_.end()) throw std::out_of_range("exercise index beyond the space");
    const std::uint64_t before = row == rows_.begin() ? 0 : std::prev(row)->Total;
    // index − before is 0-based within the row, and FindAllowed is given that rank counted from 1.
    const std::int64_t wanted = static_cast<std::int64_t>(index - before) + 1;
    // The row's set is rebuilt on each pick rather than stored.
    const RowSet set = RowFor(layout_, row->B);
    return MakeExercise(layout_, FindAllowed(set, wanted), row->B);
  }

 private:
  struct Row {
    std::int64_t B;
    std::uint64_t Total;  // allowed exercises in this row and every one before
  };
  Layout layout_;
  std::vector<Row> rows_;
};

std::int64_t DrawIn(Span span, RandomSource& random) {
  // The span must be non-empty. MakeScaledSpace builds DrawnPairs only from non-empty hulls.
  return span.Low + static_cast<std::int64_t>(
                        random.RandomIndex(static_cast<std::uint64_t>(span.High - span.Low + 1)));
}

// Too many rows to count: A and B uniform over the spans' hulls, kept when they pair up.
class DrawnPairs : public ExerciseSpace {
 public:
  DrawnPairs(Layout layout, Span firstHull, Span secondHull)
      : layout_(std::move(layout)), firstHull_(firstHull), secondHull_(secondHull) {}

  std::optional<std::uint64_t> Count() const override { return std::nullopt; }
  ShownExercise Pick(std::uint64_t) const override {
    throw std::logic_error("a drawn space has no index");
  }

  std::optional<ShownExercise> Draw(RandomSource& random, UnmetCounts& unmet) const override {
    const std::int64_t a = DrawIn(firstHull_, random);
    const std::int64_t b = DrawIn(secondHull_, random);
    // The hulls hold values that belong to neither pairing, so each draw is checked against both.
    const bool paired = (layout_.First[0].Holds(a) && layout_.Second[0].Holds(b)) ||
                        (layout_.First[1].Holds(a) && layout_.Second[1].Holds(b));
    if (!paired || static_cast<Wide>(a) * layout_.Scale2 < static_cast<Wide>(b) * layout_.Scale1) {
      return std::nullopt;
    }
    if (layout_.Operation == kDivision && b == 0) return std::nullopt;
    const ShownExercise exercise = MakeExercise(layout_, a, b);
    if (const ConstraintRow* row = FirstUnmetConstraint(layout_.Constraints, layout_.Type, exercise)) {
      // Only constraint failures are counted, per constraint id. Pairing, A ≥ B and division-by-0
      // rejections count nothing.
      ++unmet[static_cast<std::size_t>(row->Id)];
      return std::nullopt;
    }
    return exercise;
  }

 private:
  Layout layout_;
  Span firstHull_;
  Span secondHull_;
};

// The largest r with r² ≤ value.
Wide SquareRootBelow(Wide value) {
  // The long double root can be off by one for large values, so the loops correct it in both
  // directions.
  Wide root = static_cast<Wide>(std::sqrt(static_cast<long double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

Span Hull(const std::array<Span, 2>& spans) {
  return {std::min(spans[0].Low, spans[1].Low), std::max(spans[0].High, spans[1].High)};
}

// Bounds on B that hold for every A in `firstHull`: a ≥ b, and what the answer range leaves.
Span RowHull(const Layout& layout, Span firstHull, const ExerciseConstraints& constraints) {
  const Wide s1 = layout.Scale1;
  const Wide s2 = layout.Scale2;
  const Wide lowestA = firstHull.Low;
  const Wide highestA = firstHull.High;
  Wide low = kBelowAll;
  // b cannot exceed the largest A in shown value, since a ≥ b must hold for some A.
  Wide high = FloorDivide(highestA * s2, s1);
  const std::optional<std::int64_t>& answerMin = constraints.AnswerMin;
  const std::optional<std::int64_t>& answerMax = constraints.AnswerMax;
  switch (layout.Operation) {
    case kAddition:
      if (answerMax) high = std::min<Wide>(high, *answerMax * s2);
      // A + b ≥ min with A ≤ highestA gives b ≥ (min·s1·s2 − highestA·s2)/s1.
      if (answerMin) low = CeilDivide(*answerMin * s1 * s2 - highestA * s2, s1);
      break;
    case kSubtraction:
      if (answerMin) high = std::min<Wide>(high, FloorDivide(highestA * s2 - *answerMin * s1 * s2, s1));
      // A − b ≤ max with A ≥ lowestA gives b ≥ (lowestA·s2 − max·s1·s2)/s1.
      if (answerMax) low = CeilDivide(lowestA * s2 - *answerMax * s1 * s2, s1);
      break;
    case kMultiplication:
      // A product with a ≥ b is at least b², so b is at most the root of the largest answer.
      if (answerMax) high = std::min(high, SquareRootBelow(*answerMax * s2 * s2));
      // A·b ≥ min with A ≤ highestA gives b ≥ min·s1·s2/highestA.
      if (answerMin && highestA > 0) low = CeilDivide(*answerMin * s1 * s2, highestA);
      break;
  }
  return {Clamped(low), Clamped(high)};
}

}  // namespace

std::unique_ptr<ExerciseSpace> MakeScaledSpace(const ExerciseSettings& settings,
                                               const ExerciseConstraints& constraints,
                                               int operation, bool count) {
  const bool whole = settings.Type == ExerciseType::kInteger;
  Layout layout{settings.Type,
                operation,
                whole ? 0 : settings.Places1,
                whole ? 0 : settings.Places2,
                1,
                1,
                {},
                {},
                constraints};
  layout.Scale1 = PowerOfTen(layout.Places1);
  layout.Scale2 = PowerOfTen(layout.Places2);
  // Pairing 0 takes A from range 1 and B from range 2, and pairing 1 the reverse, so either range
  // may supply the larger operand. A always takes Places1 and B takes Places2.
  layout.First = {GridSpan(settings, settings.Min1, settings.Max1, layout.Places1),
                  GridSpan(settings, settings.Min2, settings.Max2, layout.Places1)};
  layout.Second = {GridSpan(settings, settings.Min2, settings.Max2, layout.Places2),
                   GridSpan(settings, settings.Min1, settings.Max1, layout.Places2)};

  const Span firstHull = Hull(layout.First);
  const Span rowHull = RowHull(layout, firstHull, constraints);
  const std::vector<Span> spans = RowSpans(layout, rowHull);
  std::int64_t rows = 0;
  // rows counts the B values left in range; that number decides between counting rows and drawing
  // pairs.
  for (const Span& span : spans) rows += span.High - span.Low + 1;
  if (rows <= (count ? kMostOperandRows : kRowsCountedAtOnce)) {
    return std::make_unique<CountedRows>(std::move(layout), spans);
  }

  Span secondHull = Hull(layout.Second);
  Span drawnFirst = firstHull;
  // Here A alone is at most the largest sum, so A's drawn range is trimmed to it.
  if (operation == kAddition && constraints.AnswerMax) {
    drawnFirst.High = std::min<std::int64_t>(
        drawnFirst.High, Clamped(static_cast<Wide>(*constraints.AnswerMax) * layout.Scale1));
  }
  secondHull = Intersect(secondHull, rowHull);
  // With nothing to draw, a CountedRows with no spans stands for an empty space counting 0.
  if (drawnFirst.Empty() || secondHull.Empty()) {
    return std::make_unique<CountedRows>(std::move(layout), std::vector<Span>{});
  }
  return std::make_unique<DrawnPairs>(std::move(layout), drawnFirst, secondHull);
}

}  // namespace kestrum
