/*
 * Checks the exercise filters: MeetsConstraints judges one ShownExercise of a given type against
 * an ExerciseConstraints setting, and AnyConstraintChosen says whether a setting restricts an
 * operation at all. Integer and decimal exercises are given as scaled integers with decimal
 * places, and fraction exercises as two mixed numbers. The last test walks ConstraintTable and
 * checks, row by row, unique keys and names, lookup by id, and that Relax clears what IsChosen
 * reports.
 */
#include "workbench/exercise_constraints.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "workbench/exercise_settings.h"

namespace kestrum {
namespace {

enum { kAdd, kSub, kMul, kDiv, kMix };

// A decimal is its digits as an integer plus its places: 2.50 is A=250 with Places1=2, and 10.0 is
// 100 with one place.
ShownExercise Scaled(int operation, std::int64_t a, std::int64_t b, int places1 = 0,
                     int places2 = 0) {
  ShownExercise e;
  e.Operation = operation;
  e.A = a;
  e.B = b;
  e.Places1 = places1;
  e.Places2 = places2;
  return e;
}

// Per the case texts, {1, 1, 2} is 1+1/2 and {0, 2, 4} is 2/4.
ShownExercise Fractions(int operation, MixedNumber first, MixedNumber second) {
  ShownExercise e;
  e.Operation = operation;
  e.First = first;
  e.Second = second;
  return e;
}

// One exercise under one setting, and whether the setting lets it through; worked out by hand.
struct HoldsCase {
  const char* what;
  ExerciseType type;
  ExerciseConstraints constraints;
  ShownExercise exercise;
  bool meets;
};

// A captureless lambda converts to the function pointer. Each setting starts from the defaults
// with one field changed, so every case tests one rule alone.
ExerciseConstraints With(void (*choose)(ExerciseConstraints&)) {
  ExerciseConstraints c;
  choose(c);
  return c;
}

// Short names to keep the case rows on one line each.
const ExerciseType kInt = ExerciseType::kInteger;
const ExerciseType kDec = ExerciseType::kDecimal;
const ExerciseType kFrac = ExerciseType::kFraction;

TEST(ExerciseConstraints, EachSettingJudgesTheShownExercise) {
  const auto noTrivial = With([](ExerciseConstraints& c) { c.NoTrivial = true; });
  const auto noCarry = With([](ExerciseConstraints& c) { c.Carry = ColumnRule::kNone; });
  const auto someCarry = With([](ExerciseConstraints& c) { c.Carry = ColumnRule::kSome; });
  const auto noBorrow = With([](ExerciseConstraints& c) { c.Borrow = ColumnRule::kNone; });
  const auto someBorrow = With([](ExerciseConstraints& c) { c.Borrow = ColumnRule::kSome; });
  const auto upTo20 = With([](ExerciseConstraints& c) { c.AnswerMax = 20; });
  const auto from3 = With([](ExerciseConstraints& c) { c.AnswerMin = 3; });
  const auto remainder = With([](ExerciseConstraints& c) { c.Remainder = ColumnRule::kSome; });
  const auto exact = With([](ExerciseConstraints& c) { c.Remainder = ColumnRule::kNone; });
  const auto proper = With([](ExerciseConstraints& c) { c.Proper = true; });
  const auto reduced = With([](ExerciseConstraints& c) { c.Reduced = true; });
  const auto like = With([](ExerciseConstraints& c) { c.LikeDenominators = true; });
  const HoldsCase cases[] = {
      {"433+1 is not trivial: a 1 only counts in × and ÷", kInt, noTrivial, Scaled(kAdd, 433, 1), true},
      {"5-0", kInt, noTrivial, Scaled(kSub, 5, 0), false},
      {"7÷7", kInt, noTrivial, Scaled(kDiv, 7, 7), false},
      {"7÷1", kInt, noTrivial, Scaled(kDiv, 7, 1), false},
      {"7×1", kInt, noTrivial, Scaled(kMul, 7, 1), false},
      {"7-7", kInt, noTrivial, Scaled(kSub, 7, 7), false},
      {"7+7 is a fair sum", kInt, noTrivial, Scaled(kAdd, 7, 7), true},
      {"1.0×2.5: 1.0 is 1", kDec, noTrivial, Scaled(kMul, 10, 25, 1, 1), false},
      {"2.50-2.5", kDec, noTrivial, Scaled(kSub, 250, 25, 2, 1), false},
      {"0.1×3", kDec, noTrivial, Scaled(kMul, 1, 3, 1, 0), true},
      {"(1/2)÷(2/4): the same value", kFrac, noTrivial, Fractions(kDiv, {0, 1, 2}, {0, 2, 4}), false},
      {"(1/2)-(1/3)", kFrac, noTrivial, Fractions(kSub, {0, 1, 2}, {0, 1, 3}), true},
      {"45+34 carries nowhere", kInt, noCarry, Scaled(kAdd, 45, 34), true},
      {"45+35 carries in the units", kInt, noCarry, Scaled(kAdd, 45, 35), false},
      {"95+5: the carry in makes the tens carry", kInt, someCarry, Scaled(kAdd, 95, 5), true},
      {"91+8", kInt, someCarry, Scaled(kAdd, 91, 8), false},
      {"900+100 carries out of the top column", kInt, someCarry, Scaled(kAdd, 900, 100), true},
      {"57-23", kInt, noBorrow, Scaled(kSub, 57, 23), true},
      {"52-27 borrows in the units", kInt, noBorrow, Scaled(kSub, 52, 27), false},
      {"100-1 borrows twice", kInt, someBorrow, Scaled(kSub, 100, 1), true},
      {"99-11", kInt, someBorrow, Scaled(kSub, 99, 11), false},
      {"12+8 is 20", kInt, upTo20, Scaled(kAdd, 12, 8), true},
      {"12+9 is 21", kInt, upTo20, Scaled(kAdd, 12, 9), false},
      {"41÷2: the quotient 20 counts, not 20.5", kInt, upTo20, Scaled(kDiv, 41, 2), true},
      {"2.9÷1 is below 3", kDec, from3, Scaled(kDiv, 29, 1, 1, 0), false},
      {"0.30×10.0 is exactly 3", kDec, from3, Scaled(kMul, 30, 100, 2, 1), true},
      {"19.99+0.01 is exactly 20", kDec, upTo20, Scaled(kAdd, 1999, 1, 2, 2), true},
      {"19.99+0.02 is above 20", kDec, upTo20, Scaled(kAdd, 1999, 2, 2, 2), false},
      {"17÷5 leaves 2", kInt, remainder, Scaled(kDiv, 17, 5), true},
      {"15÷5 leaves none", kInt, remainder, Scaled(kDiv, 15, 5), false},
      {"15÷5 is exact", kInt, exact, Scaled(kDiv, 15, 5), true},
      {"(1+1/2)+(1/3) has a whole part", kFrac, proper, Fractions(kAdd, {1, 1, 2}, {0, 1, 3}), false},
      {"(1/2)+(1/3)", kFrac, proper, Fractions(kAdd, {0, 1, 2}, {0, 1, 3}), true},
      {"(2/4)+(1/3): 2/4 is not in lowest terms", kFrac, reduced, Fractions(kAdd, {0, 2, 4}, {0, 1, 3}), false},
      {"(1+10/20)+(1/3): the mixed number's part counts", kFrac, reduced, Fractions(kAdd, {1, 10, 20}, {0, 1, 3}), false},
      {"(1+3/4)+(5/7)", kFrac, reduced, Fractions(kAdd, {1, 3, 4}, {0, 5, 7}), true},
      {"(1/5)+(3/5)", kFrac, like, Fractions(kAdd, {0, 1, 5}, {0, 3, 5}), true},
      {"(1/5)+(3/7)", kFrac, like, Fractions(kAdd, {0, 1, 5}, {0, 3, 7}), false},
  };
  for (const HoldsCase& c : cases) {
    EXPECT_EQ(MeetsConstraints(c.constraints, c.type, c.exercise), c.meets) << c.what;
  }
}

// The carry and borrow rules apply only to integer addition and subtraction, and the lowest-terms
// rule only to fractions. So for kDec nothing is chosen even under kMix, integer kMul has no
// chosen rule, and fraction kMul does, through Reduced.
TEST(ExerciseConstraints, ASettingOnlyJudgesTheExercisesItAppliesTo) {
  ExerciseConstraints c;
  c.Carry = ColumnRule::kNone;
  c.Borrow = ColumnRule::kNone;
  c.Reduced = true;
  // 45+35 carries, but as a decimal exercise the carry rule does not apply.
  EXPECT_TRUE(MeetsConstraints(c, kDec, Scaled(kAdd, 45, 35)));
  EXPECT_FALSE(MeetsConstraints(c, kInt, Scaled(kAdd, 45, 35)));
  EXPECT_TRUE(MeetsConstraints(c, kInt, Scaled(kMul, 45, 35)));
  EXPECT_FALSE(AnyConstraintChosen(c, kDec, kMix));
  EXPECT_TRUE(AnyConstraintChosen(c, kInt, kMix));
  EXPECT_FALSE(AnyConstraintChosen(c, kInt, kMul));
  EXPECT_TRUE(AnyConstraintChosen(c, kFrac, kMul));
  EXPECT_FALSE(AnyConstraintChosen(ExerciseConstraints{}, kInt, kMix));
}

// All is rebuilt inside the loop with every field switched on, so relaxing one row cannot hide the
// next row's check. Each row must see itself chosen before Relax and not after it.
TEST(ExerciseConstraints, EveryRowHasItsOwnKeyAndName) {
  std::set<std::string> keys;
  std::set<std::string> names;
  for (const ConstraintRow& row : ConstraintTable()) {
    EXPECT_TRUE(keys.insert(row.Key).second) << row.Key;
    EXPECT_TRUE(names.insert(row.ChineseName).second) << row.ChineseName;
    // FindConstraint must return the very table entry, not a copy, so the addresses are compared.
    EXPECT_EQ(&FindConstraint(row.Id), &row);
    // Relaxing a row turns it off.
    ExerciseConstraints all;
    all.Distinct = all.NoTrivial = all.Proper = all.Reduced = all.LikeDenominators = true;
    all.Carry = all.Borrow = all.Remainder = ColumnRule::kSome;
    all.AnswerMin = 1;
    all.AnswerMax = 2;
    ASSERT_TRUE(row.IsChosen(all)) << row.Key;
    row.Relax(all);
    EXPECT_FALSE(row.IsChosen(all)) << row.Key;
  }
  // Unique keys counted over the table must equal kConstraintCount, so no row is missing or
  // repeated.
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(kConstraintCount));
}

}  // namespace
}  // namespace kestrum
