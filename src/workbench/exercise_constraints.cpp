/*
 * These are the constraint table and the checks behind it. Each row bundles function pointers:
 * AppliesTo picks type and operation, IsChosen and Relax read and clear the setting, and Holds
 * tests one shown exercise. FirstUnmetConstraint walks the rows in table order and returns the
 * first chosen, applicable row whose check fails, so the row order decides which constraint is
 * reported. Scaled values are multiplied in 128-bit integers, which hold the product of two 64-bit
 * operands.
 */
#include "workbench/exercise_constraints.h"

#include <numeric>
#include <stdexcept>

#include "workbench/exercise_settings.h"
#include "workbench/sheet.h"

namespace kestrum {
namespace {

using Wide = __int128;

Wide PowerOfTen(int exponent) {
  Wide power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

bool IsWholeNumber(ExerciseType type) { return type == ExerciseType::kInteger; }
// Every type except fractions is held scaled, as A / 10^Places.
bool IsScaled(ExerciseType type) { return type != ExerciseType::kFraction; }

// A shown mixed number as an improper fraction.
struct Ratio {
  Wide Numerator;
  Wide Denominator;
};

Ratio ValueOf(const MixedNumber& number) {
  // Improper form, whole·denominator + numerator: 2 1/3 becomes 7/3.
  return {static_cast<Wide>(number.Whole) * number.Denominator + number.Numerator,
          number.Denominator};
}

bool Equal(const Ratio& x, const Ratio& y) {
  // Cross-multiplying compares values without reducing: 1/2 and 2/4 are equal.
  return x.Numerator * y.Denominator == y.Numerator * x.Denominator;
}

// Trivial: an operand 0 in every operation, an operand 1 in × and ÷, and a−a or a÷a.
bool IsTrivial(ExerciseType type, const ShownExercise& e) {
  const bool multiplies = e.Operation == kMultiplication || e.Operation == kDivision;
  const bool sameTwice = e.Operation == kSubtraction || e.Operation == kDivision;
  if (IsScaled(type)) {
    // 10^Places is how 1 looks when scaled: with 2 places, A = 100 is 1.00.
    const Wide one1 = PowerOfTen(e.Places1);
    const Wide one2 = PowerOfTen(e.Places2);
    if (e.A == 0 || e.B == 0) return true;
    if (multiplies && (e.A == one1 || e.B == one2)) return true;
    // A/10^p1 equals B/10^p2 exactly when A·10^p2 = B·10^p1, so 1.5 (15, 1 place) equals 1.50
    // (150, 2 places): 1500 = 1500.
    return sameTwice && e.A * one2 == e.B * one1;
  }
  const Ratio first = ValueOf(e.First);
  const Ratio second = ValueOf(e.Second);
  const Ratio one{1, 1};
  if (first.Numerator == 0 || second.Numerator == 0) return true;
  if (multiplies && (Equal(first, one) || Equal(second, one))) return true;
  return sameTwice && Equal(first, second);
}

// Whether any column of a + b carries, column by column with the carry in. Up to the first
// carry no column has a carry in, so the first carry is a column whose digits reach 10.
bool AnyCarry(std::int64_t a, std::int64_t b) {
  for (; a != 0 || b != 0; a /= 10, b /= 10) {
    // 47 + 35: 7 + 5 reaches 10, so there is a carry; 41 + 35 has column sums 6 and 7 and none.
    if (a % 10 + b % 10 >= 10) return true;
  }
  return false;
}

// The same for the borrows of a − b, a not below b: the first borrow is a column whose digit of
// a is below that of b.
bool AnyBorrow(std::int64_t a, std::int64_t b) {
  for (; a != 0 || b != 0; a /= 10, b /= 10) {
    // 52 − 38 borrows in the units, since 2 < 8; 58 − 32 has no column that borrows.
    if (a % 10 < b % 10) return true;
  }
  return false;
}

bool MeetsRule(ColumnRule rule, bool happens) {
  switch (rule) {
    case ColumnRule::kAny:
      return true;
    case ColumnRule::kNone:
      return !happens;
    case ColumnRule::kSome:
      return happens;
  }
  // Reached only for a value outside the three enumerators.
  return false;
}

// The exact answer of a whole-number or decimal exercise as a fraction with a positive
// denominator; a whole-number division gives its quotient. Nothing for a division by 0.
std::optional<Ratio> ExactAnswer(ExerciseType type, const ShownExercise& e) {
  const Wide scale1 = PowerOfTen(e.Places1);
  const Wide scale2 = PowerOfTen(e.Places2);
  const Wide a = e.A;
  const Wide b = e.B;
  switch (e.Operation) {
    case kAddition:
      // a/s1 + b/s2 over s1·s2: 1.5 + 0.25 is (15·100 + 25·10)/1000 = 1750/1000.
      return Ratio{a * scale2 + b * scale1, scale1 * scale2};
    case kSubtraction:
      return Ratio{a * scale2 - b * scale1, scale1 * scale2};
    case kMultiplication:
      return Ratio{a * b, scale1 * scale2};
    case kDivision:
      if (b == 0) return std::nullopt;
      // A whole-number division is checked on its truncated quotient: 17 ÷ 5 gives 3.
      if (IsWholeNumber(type)) return Ratio{a / b, 1};
      // (a/s1)/(b/s2) rewritten as a·s2 over b·s1.
      return Ratio{a * scale2, b * scale1};
  }
  return std::nullopt;
}

bool AnswerInRange(const ExerciseConstraints& c, ExerciseType type, const ShownExercise& e) {
  const std::optional<Ratio> answer = ExactAnswer(type, e);
  // A division by 0 has no answer, so it fails the range.
  if (!answer) return false;
  // answer ≥ min is tested as numerator ≥ min·denominator, which avoids dividing and rounding;
  // this holds for a positive denominator.
  if (c.AnswerMin && answer->Numerator < *c.AnswerMin * answer->Denominator) return false;
  return !c.AnswerMax || answer->Numerator <= *c.AnswerMax * answer->Denominator;
}

bool IsReduced(const MixedNumber& number) {
  // Only numerator and denominator count, not the whole part; 0/1 is reduced and 0/3 is not.
  return std::gcd(number.Numerator, number.Denominator) == 1;
}

// These predicates serve as AppliesTo; where the type alone decides, the operation is ignored.
bool AnyType(ExerciseType, int) { return true; }
bool WholeAddition(ExerciseType type, int operation) {
  return IsWholeNumber(type) && operation == kAddition;
}
bool WholeSubtraction(ExerciseType type, int operation) {
  return IsWholeNumber(type) && operation == kSubtraction;
}
bool WholeDivision(ExerciseType type, int operation) {
  return IsWholeNumber(type) && operation == kDivision;
}
bool ScaledType(ExerciseType type, int) { return IsScaled(type); }
bool FractionType(ExerciseType type, int) { return !IsScaled(type); }

// Each Relax clears exactly the setting its IsChosen reads, so after Relax that row is no longer
// chosen.
const ConstraintRow kConstraints[] = {
    {ConstraintId::kDistinct, "distinct", "不重复", AnyType,
     [](const ExerciseConstraints& c) { return c.Distinct; },
     [](ExerciseConstraints& c) { c.Distinct = false; }, nullptr},
    {ConstraintId::kNoTrivial, "no-trivial", "不出简单题", AnyType,
     [](const ExerciseConstraints& c) { return c.NoTrivial; },
     [](ExerciseConstraints& c) { c.NoTrivial = false; },
     [](const ExerciseConstraints&, ExerciseType type, const ShownExercise& e) {
       return !IsTrivial(type, e);
     }},
    {ConstraintId::kCarry, "carry", "进位", WholeAddition,
     [](const ExerciseConstraints& c) { return c.Carry != ColumnRule::kAny; },
     [](ExerciseConstraints& c) { c.Carry = ColumnRule::kAny; },
     [](const ExerciseConstraints& c, ExerciseType, const ShownExercise& e) {
       return MeetsRule(c.Carry, AnyCarry(e.A, e.B));
     }},
    {ConstraintId::kBorrow, "borrow", "退位", WholeSubtraction,
     [](const ExerciseConstraints& c) { return c.Borrow != ColumnRule::kAny; },
     [](ExerciseConstraints& c) { c.Borrow = ColumnRule::kAny; },
     [](const ExerciseConstraints& c, ExerciseType, const ShownExercise& e) {
       return MeetsRule(c.Borrow, AnyBorrow(e.A, e.B));
     }},
    {ConstraintId::kAnswerRange, "answer", "得数范围", ScaledType,
     [](const ExerciseConstraints& c) { return c.AnswerMin.has_value() || c.AnswerMax.has_value(); },
     [](ExerciseConstraints& c) {
       c.AnswerMin.reset();
       c.AnswerMax.reset();
     },
     AnswerInRange},
    {ConstraintId::kRemainder, "remainder", "余数", WholeDivision,
     [](const ExerciseConstraints& c) { return c.Remainder != ColumnRule::kAny; },
     [](ExerciseConstraints& c) { c.Remainder = ColumnRule::kAny; },
     [](const ExerciseConstraints& c, ExerciseType, const ShownExercise& e) {
       // B is tested first so that the modulo never divides by zero; kNone then asks for an exact
       // division, kSome for a remainder.
       return e.B != 0 && MeetsRule(c.Remainder, e.A % e.B != 0);
     }},
    {ConstraintId::kProper, "proper", "真分数", FractionType,
     [](const ExerciseConstraints& c) { return c.Proper; },
     [](ExerciseConstraints& c) { c.Proper = false; },
     [](const ExerciseConstraints&, ExerciseType, const ShownExercise& e) {
       // Both operands need whole part 0 and a numerator below the denominator, so 3/3 is not
       // proper.
       return e.First.Whole == 0 && e.Second.Whole == 0 &&
              e.First.Numerator < e.First.Denominator && e.Second.Numerator < e.Second.Denominator;
     }},
    {ConstraintId::kReduced, "reduced", "最简分数", FractionType,
     [](const ExerciseConstraints& c) { return c.Reduced; },
     [](ExerciseConstraints& c) { c.Reduced = false; },
     [](const ExerciseConstraints&, ExerciseType, const ShownExercise& e) {
       return IsReduced(e.First) && IsReduced(e.Second);
     }},
    {ConstraintId::kLikeDenominators, "like-denominators", "同分母", FractionType,
     [](const ExerciseConstraints& c) { return c.LikeDenominators; },
     [](ExerciseConstraints& c) { c.LikeDenominators = false; },
     [](const ExerciseConstraints&, ExerciseType, const ShownExercise& e) {
       // The written denominators are compared, so 1/2 and 1/4 are unlike.
       return e.First.Denominator == e.Second.Denominator;
     }},
};

// Catches a ConstraintId added without a row; it checks the count only, not that the rows follow
// the enum order.
static_assert(std::size(kConstraints) == kConstraintCount, "a constraint without its row");

}  // namespace

std::span<const ConstraintRow> ConstraintTable() { return kConstraints; }

const ConstraintRow& FindConstraint(ConstraintId id) {
  for (const ConstraintRow& row : kConstraints) {
    if (row.Id == id) return row;
  }
  // Reached only for an id that no row carries.
  throw std::invalid_argument("no such constraint");
}

bool ConstraintApplies(const ConstraintRow& row, ExerciseType type, int operation) {
  // For mixed operations a row applies when it applies to any of the operations 0 to
  // kOperationCount − 1.
  if (operation != kMixedOperations) return row.AppliesTo(type, operation);
  for (int each = 0; each < kOperationCount; ++each) {
    if (row.AppliesTo(type, each)) return true;
  }
  return false;
}

bool AnyConstraintChosen(const ExerciseConstraints& constraints, ExerciseType type,
                         int operation) {
  for (const ConstraintRow& row : kConstraints) {
    if (row.IsChosen(constraints) && ConstraintApplies(row, type, operation)) return true;
  }
  return false;
}

const ConstraintRow* FirstUnmetConstraint(const ExerciseConstraints& constraints, ExerciseType type,
                                          const ShownExercise& exercise) {
  for (const ConstraintRow& row : kConstraints) {
    if (row.Holds == nullptr || !row.IsChosen(constraints)) continue;
    // A shown exercise has one operation of the four, so AppliesTo is asked directly instead of
    // ConstraintApplies.
    if (!row.AppliesTo(type, exercise.Operation)) continue;
    if (!row.Holds(constraints, type, exercise)) return &row;
  }
  return nullptr;
}

}  // namespace kestrum
