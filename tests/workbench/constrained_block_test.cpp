// The constrained generators, checked on what they write: every exercise of many seeded blocks
// meets its setting, read back from the text by an independent oracle; impossible settings write
// nothing and say which setting to relax; draws are even over the exercises allowed.
#include "workbench/constrained_block.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "workbench/constraint_oracle.h"
#include "workbench/generated_sheet.h"
#include "workbench/generators.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

// The first four values, 0 to 3, are the operation codes the oracle switches on for add, subtract,
// multiply and divide. In this file kMix is only ever a block's operation setting; checks such as
// the mixed carry case read each written exercise's own Operation.
enum { kAdd, kSub, kMul, kDiv, kMix };

using oracle::Rational;

// The range settings are built first and the case's lambda runs after them, so whatever the lambda
// sets overrides what RangeSettings chose for the constraints.
ExerciseSettings Settings(ExerciseType type, const RangeCase& ranges, int operation, int count,
                          const std::function<void(ExerciseConstraints&)>& choose) {
  ExerciseSettings settings = RangeSettings(type, ranges, operation, count);
  choose(settings.Constraints);
  return settings;
}

// Each call starts from an empty Sheet and a freshly seeded RandomSource, so the same settings and
// seed give the same block. The exercises are read back from the sheet's text by ReadBlocks, and
// any messages go into the caller's sink.
std::vector<WrittenExercise> Generate(const ExerciseSettings& settings, std::uint64_t seed,
                                      RecordingSink& sink) {
  Sheet sheet;
  RandomSource random(seed);
  GenerateExercises(settings, sheet, random, sink);
  return ReadBlocks(sheet);
}

// One setting, the exercises it is tried on, and the property every written exercise has.
struct PropertyCase {
  const char* name;
  ExerciseType type;
  RangeCase ranges;
  int operation;
  int count;
  // Switches on the setting under test in the constraints that the range settings produced.
  std::function<void(ExerciseConstraints&)> choose;
  // The oracle's check, run on each exercise as it is read back from the sheet.
  std::function<bool(const WrittenExercise&)> holds;
};

bool HasCarry(const WrittenExercise& e) { return oracle::Carries(e.First, e.Second) > 0; }
bool HasBorrow(const WrittenExercise& e) { return oracle::Borrows(e.First, e.Second) > 0; }

// Both bounds are inclusive and are compared as exact rationals, so a decimal answer just above
// the upper bound fails rather than rounding in. For whole-number divisions the oracle's answer is
// the truncated quotient, so 17÷5 counts as 3.
bool AnswerWithin(ExerciseType type, const WrittenExercise& e, long long low, long long high) {
  const Rational answer = oracle::Answer(type, e);
  return !(answer < Rational{low, 1}) && !(Rational{high, 1} < answer);
}

const ExerciseType kInt = ExerciseType::kInteger;
const ExerciseType kDec = ExerciseType::kDecimal;
const ExerciseType kFrac = ExerciseType::kFraction;

// Built once on the first call and kept for the rest of the run. Each entry gives a name, a type,
// ranges, an operation, a block size, the lambda that sets the constraint and the predicate that
// every written exercise must satisfy.
const std::vector<PropertyCase>& PropertyCases() {
  static const std::vector<PropertyCase> cases = {
      {"no trivial, whole numbers with 0 and 1 in range", kInt, {0, 6, 0, 3, 0, 0}, kMix, 20,
       [](ExerciseConstraints& c) { c.NoTrivial = true; },
       [](const WrittenExercise& e) { return !oracle::Trivial(kInt, e); }},
      {"no trivial, decimals without places show 0 and 1", kDec, {0, 3, 0, 2, 0, 0}, kMix, 10,
       [](ExerciseConstraints& c) { c.NoTrivial = true; },
       [](const WrittenExercise& e) { return !oracle::Trivial(kDec, e); }},
      {"no trivial, decimals with places", kDec, {0, 2, 0, 1, 1, 1}, kMix, 20,
       [](ExerciseConstraints& c) { c.NoTrivial = true; },
       [](const WrittenExercise& e) { return !oracle::Trivial(kDec, e); }},
      {"no trivial, fractions", kFrac, {0, 2, 0, 2, 1, 1}, kMix, 20,
       [](ExerciseConstraints& c) { c.NoTrivial = true; },
       [](const WrittenExercise& e) { return !oracle::Trivial(kFrac, e); }},
      {"no carry", kInt, {1, 999, 1, 99, 0, 0}, kAdd, 20,
       [](ExerciseConstraints& c) { c.Carry = ColumnRule::kNone; },
       [](const WrittenExercise& e) { return !HasCarry(e); }},
      {"a carry", kInt, {1, 20, 1, 20, 0, 0}, kAdd, 20,
       [](ExerciseConstraints& c) { c.Carry = ColumnRule::kSome; }, HasCarry},
      {"carries only in additions of a mixed block", kInt, {1, 99, 1, 99, 0, 0}, kMix, 20,
       [](ExerciseConstraints& c) { c.Carry = ColumnRule::kNone; },
       [](const WrittenExercise& e) { return e.Operation != kAdd || !HasCarry(e); }},
      {"no borrow", kInt, {1, 999, 1, 999, 0, 0}, kSub, 20,
       [](ExerciseConstraints& c) { c.Borrow = ColumnRule::kNone; },
       [](const WrittenExercise& e) { return !HasBorrow(e); }},
      {"a borrow", kInt, {10, 100, 1, 20, 0, 0}, kSub, 20,
       [](ExerciseConstraints& c) { c.Borrow = ColumnRule::kSome; }, HasBorrow},
      {"whole-number answers in range", kInt, {1, 60, 1, 60, 0, 0}, kMix, 20,
       [](ExerciseConstraints& c) {
         c.AnswerMin = 10;
         c.AnswerMax = 30;
       },
       [](const WrittenExercise& e) { return AnswerWithin(kInt, e, 10, 30); }},
      {"an answer bound alone", kInt, {1, 999, 1, 99, 0, 0}, kMul, 20,
       [](ExerciseConstraints& c) { c.AnswerMax = 50; },
       [](const WrittenExercise& e) { return AnswerWithin(kInt, e, 0, 50); }},
      {"decimal answers in range, exactly", kDec, {0, 10, 0, 10, 2, 1}, kMix, 20,
       [](ExerciseConstraints& c) {
         c.AnswerMin = 2;
         c.AnswerMax = 5;
       },
       [](const WrittenExercise& e) { return AnswerWithin(kDec, e, 2, 5); }},
      {"decimals with many places over wide ranges", kDec, {0, 999999, 0, 999999, 6, 6}, kAdd, 20,
       [](ExerciseConstraints& c) { c.AnswerMax = 3; },
       [](const WrittenExercise& e) { return AnswerWithin(kDec, e, 0, 3); }},
      {"differences of at most 3 over wide ranges, counted after the draws fall short", kInt,
       {0, 99999, 0, 99999, 0, 0}, kSub, 20,
       [](ExerciseConstraints& c) {
         // With NoTrivial set, a subtraction a−a is excluded, so the smallest difference left is
         // 1; the check below therefore asks for answers from 1 to 3 rather than 0 to 3.
         c.AnswerMax = 3;
         c.NoTrivial = true;
       },
       [](const WrittenExercise& e) {
         return AnswerWithin(kInt, e, 1, 3) && !oracle::Trivial(kInt, e);
       }},
      {"every division leaves a remainder", kInt, {1, 50, 1, 12, 0, 0}, kDiv, 20,
       [](ExerciseConstraints& c) { c.Remainder = ColumnRule::kSome; },
       [](const WrittenExercise& e) {
         // The operands are whole numbers here, so std::stoll reads them directly. The written
         // answer must also carry the remainder marker, not merely leave a nonzero remainder.
         return std::stoll(e.First) % std::stoll(e.Second) != 0 &&
                e.Answer.find("……余数") != std::string::npos;
       }},
      {"exact divisions under 必须整除", kInt, {1, 50, 1, 12, 0, 0}, kDiv, 20,
       [](ExerciseConstraints& c) { c.NoTrivial = true; },
       [](const WrittenExercise& e) { return std::stoll(e.First) % std::stoll(e.Second) == 0; }},
      {"proper fractions", kFrac, {0, 5, 0, 5, 2, 1}, kMix, 20,
       [](ExerciseConstraints& c) { c.Proper = true; },
       [](const WrittenExercise& e) {
         // A proper fraction is written without a whole part, so both operands must read back with
         // whole equal to 0.
         return oracle::ReadMixed(e.First).whole == 0 && oracle::ReadMixed(e.Second).whole == 0;
       }},
      {"fractions in lowest terms", kFrac, {0, 5, 0, 5, 2, 2}, kMix, 20,
       [](ExerciseConstraints& c) { c.Reduced = true; },
       [](const WrittenExercise& e) {
         return oracle::Reduced(e.First) && oracle::Reduced(e.Second);
       }},
      {"like denominators", kFrac, {0, 3, 0, 3, 2, 2}, kMix, 20,
       [](ExerciseConstraints& c) { c.LikeDenominators = true; },
       [](const WrittenExercise& e) {
         return oracle::ReadMixed(e.First).den == oracle::ReadMixed(e.Second).den;
       }},
      {"every fraction setting at once", kFrac, {0, 1, 0, 1, 1, 1}, kSub, 8,
       [](ExerciseConstraints& c) {
         // Chained assignment switches all five settings on at once.
         c.Proper = c.Reduced = c.LikeDenominators = c.NoTrivial = c.Distinct = true;
       },
       [](const WrittenExercise& e) {
         const oracle::Mixed a = oracle::ReadMixed(e.First);
         const oracle::Mixed b = oracle::ReadMixed(e.Second);
         // With equal denominators, a.num > b.num means the difference is positive; equal
         // numerators would give a−a, which is trivial.
         return a.whole == 0 && b.whole == 0 && a.den == b.den && oracle::Reduced(e.First) &&
                oracle::Reduced(e.Second) && a.num > b.num;
       }},
  };
  return cases;
}

// Each case runs over seeds 1 to 40, so a rare draw that breaks the setting has forty blocks in
// which to appear.
TEST(ConstrainedBlock, EveryExerciseOfManySeededBlocksMeetsItsSetting) {
  for (const PropertyCase& c : PropertyCases()) {
    const ExerciseSettings settings = Settings(c.type, c.ranges, c.operation, c.count, c.choose);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      RecordingSink sink;
      const std::vector<WrittenExercise> exercises = Generate(settings, seed, sink);
      // gtest streams the message only when the check fails, so front() is reached only when
      // Messages holds at least one entry.
      EXPECT_TRUE(sink.Messages.empty()) << c.name << ": " << sink.Messages.front();
      // A failing ASSERT returns from the whole test body, which skips the remaining seeds and
      // cases instead of checking a block of the wrong size.
      ASSERT_EQ(exercises.size(), static_cast<std::size_t>(c.count)) << c.name << " seed " << seed;
      for (const WrittenExercise& e : exercises) {
        EXPECT_TRUE(c.holds(e)) << c.name << ": " << e.First << " " << e.Operation << " "
                                << e.Second << " = " << e.Answer;
      }
    }
  }
}

// Canonical puts the operands of additions and multiplications into string order, so 3+12 and 12+3
// map to the same tuple and count as one exercise.
TEST(ConstrainedBlock, NoExerciseTwiceInABlockCountingCommutedOnesAsTheSame) {
  const struct {
    ExerciseType type;
    RangeCase ranges;
    int operation;
    int count;
  } cases[] = {
      {kInt, {1, 20, 1, 20, 0, 0}, kAdd, 25},   // 28 of 40 such blocks once held a duplicate
      {kInt, {2, 9, 2, 9, 0, 0}, kMul, 20},     // 36 products exist
      {kInt, {1, 20, 1, 20, 0, 0}, kDiv, 20},   // exact divisions
      {kDec, {0, 2, 0, 1, 1, 1}, kMix, 40},
      {kFrac, {0, 1, 0, 1, 1, 1}, kAdd, 100},   // a+b and b+a both possible
      {kFrac, {0, 9, 0, 9, 2, 2}, kMul, 100},
  };
  for (const auto& c : cases) {
    const ExerciseSettings settings = Settings(c.type, c.ranges, c.operation, c.count,
                                               [](ExerciseConstraints& k) { k.Distinct = true; });
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      RecordingSink sink;
      const std::vector<WrittenExercise> exercises = Generate(settings, seed, sink);
      ASSERT_EQ(exercises.size(), static_cast<std::size_t>(c.count)) << seed;
      // A fresh set is made for each seed, so repeats are forbidden only within one block, not
      // across blocks.
      std::set<std::tuple<int, std::string, std::string>> seen;
      for (const WrittenExercise& e : exercises) {
        // set::insert returns false in second when the tuple is already present, and that flags a
        // repeat.
        EXPECT_TRUE(seen.insert(oracle::Canonical(e)).second)
            << "twice: " << e.First << " " << e.Operation << " " << e.Second << " seed " << seed;
      }
    }
  }
}

// One block must meet five settings together: no carry, answers up to 20, no repeats, no trivial
// exercises, and 25 exercises drawn from 1 to 20 on each side.
TEST(ConstrainedBlock, TheIssuesExampleHoldsEverySettingAtOnce) {
  // generate --type int --op add --min1 1 --max1 20 --min2 1 --max2 20 --carry none
  //   --answer-max 20 --distinct --no-trivial --count 25 --seed 3
  const ExerciseSettings settings =
      Settings(kInt, {1, 20, 1, 20, 0, 0}, kAdd, 25, [](ExerciseConstraints& c) {
        c.Carry = ColumnRule::kNone;
        c.AnswerMax = 20;
        c.Distinct = c.NoTrivial = true;
      });
  RecordingSink sink;
  const std::vector<WrittenExercise> exercises = Generate(settings, 3, sink);
  ASSERT_EQ(exercises.size(), 25u);
  std::set<std::tuple<int, std::string, std::string>> seen;
  for (const WrittenExercise& e : exercises) {
    EXPECT_TRUE(seen.insert(oracle::Canonical(e)).second) << e.First << "+" << e.Second;
    EXPECT_FALSE(HasCarry(e)) << e.First << "+" << e.Second;
    EXPECT_TRUE(AnswerWithin(kInt, e, 0, 20)) << e.First << "+" << e.Second;
    EXPECT_FALSE(oracle::Trivial(kInt, e)) << e.First << "+" << e.Second;
    // The written answer text must equal the plain decimal sum, which checks the answer column as
    // well as the constraints.
    EXPECT_EQ(e.Answer, std::to_string(std::stoi(e.First) + std::stoi(e.Second)));
  }
}

// Settings that allow too few exercises: nothing is written, one message names the setting.
TEST(ConstrainedBlock, TooFewPossibleWritesNothingAndNamesTheSettingToRelax) {
  // Worked counts for the possible column: sums of 1 to 4 reach at most 8, so none carries.
  // Distinct sums of 1 to 3 are the 3·4/2 = 6 unordered pairs. The smallest sum of 1 to 5 is 2,
  // which is above an answer maximum of 1. Products of 1 and 2 without a factor of 1 leave only
  // 2×2, hence 1.
  const struct {
    const char* name;
    ExerciseType type;
    RangeCase ranges;
    int operation;
    int count;
    std::function<void(ExerciseConstraints&)> choose;
    // The count that FindShortfall must report as the most exercises these settings allow.
    std::uint64_t possible;
    const char* relax;  // the Chinese name in the message
  } cases[] = {
      {"a carry with 1 to 4", kInt, {1, 4, 1, 4, 0, 0}, kAdd, 25,
       [](ExerciseConstraints& c) { c.Carry = ColumnRule::kSome; }, 0, "进位"},
      {"100 different sums of 1 to 3", kInt, {1, 3, 1, 3, 0, 0}, kAdd, 100,
       [](ExerciseConstraints& c) { c.Distinct = true; }, 6, "不重复"},
      {"like denominators of one and two digits", kFrac, {0, 5, 0, 5, 1, 2}, kAdd, 5,
       [](ExerciseConstraints& c) { c.LikeDenominators = true; }, 0, "同分母"},
      {"proper fractions without 0 in a whole range", kFrac, {1, 5, 0, 5, 1, 1}, kAdd, 5,
       [](ExerciseConstraints& c) { c.Proper = true; }, 0, "真分数"},
      {"no sum of 1 to 5 is 1", kInt, {1, 5, 1, 5, 0, 0}, kAdd, 5,
       [](ExerciseConstraints& c) { c.AnswerMax = 1; }, 0, "得数范围"},
      {"no remainder when dividing by 1", kInt, {0, 5, 0, 1, 0, 0}, kDiv, 5,
       [](ExerciseConstraints& c) { c.Remainder = ColumnRule::kSome; }, 0, "余数"},
      // Too many rows to count at once: the draws fall short and the count decides.
      {"no carry where the top column always carries", kInt, {90000, 99999, 10000, 99999, 0, 0},
       kAdd, 5, [](ExerciseConstraints& c) { c.Carry = ColumnRule::kNone; }, 0, "进位"},
      {"different and not trivial: the ranges are too narrow", kInt, {1, 2, 1, 2, 0, 0}, kMul,
       5, [](ExerciseConstraints& c) { c.Distinct = c.NoTrivial = true; }, 1, "不重复"},
  };
  for (const auto& c : cases) {
    const ExerciseSettings settings = Settings(c.type, c.ranges, c.operation, c.count, c.choose);
    // The shortfall is first checked directly; then the same settings are run through
    // GenerateExercises to confirm that it writes nothing.
    const std::optional<Shortfall> shortfall = FindShortfall(settings);
    ASSERT_TRUE(shortfall.has_value()) << c.name;
    EXPECT_EQ(shortfall->Possible, c.possible) << c.name;
    ASSERT_NE(shortfall->Relax, nullptr) << c.name;
    EXPECT_STREQ(shortfall->Relax->ChineseName, c.relax) << c.name;

    Sheet sheet;
    // The counter is set to a nonzero value before generating and must still be 3 afterwards, so a
    // refused block does not advance the numbering.
    sheet.ExerciseCounter = 3;
    RandomSource random(1);
    RecordingSink sink;
    GenerateExercises(settings, sheet, random, sink);
    EXPECT_TRUE(sheet.Exercises.empty()) << c.name;
    EXPECT_TRUE(sheet.Answers.empty()) << c.name;
    EXPECT_EQ(sheet.ExerciseCounter, 3) << c.name;
    ASSERT_EQ(sink.Messages.size(), 1u) << c.name;
    // The setting's Chinese name must appear inside Chinese quotation marks.
    EXPECT_NE(sink.Messages[0].find(std::string("“") + c.relax + "”"), std::string::npos)
        << sink.Messages[0];
    // The count wording appears only when some exercises are possible; with none, the message
    // takes the shorter form shown in the next test.
    if (c.possible > 0) {
      EXPECT_NE(sink.Messages[0].find("最多只能出" + std::to_string(c.possible) + "道题"),
                std::string::npos)
          << sink.Messages[0];
    }
  }
}

// The fourth field picks the wording: true reports the most that can be set, false reports how
// many were found. A Possible of 0 drops the counts, and a null row names the value ranges as the
// setting to relax.
TEST(ConstrainedBlock, ShortfallMessagesReadAsTheWindowShowsThem) {
  const ConstraintRow& distinct = FindConstraint(ConstraintId::kDistinct);
  EXPECT_EQ(ShortfallMessage({&distinct, 6, 100, true}),
            "按现在的设置最多只能出6道题（要求100道），请放宽“不重复”。");
  EXPECT_EQ(ShortfallMessage({&FindConstraint(ConstraintId::kCarry), 0, 25, true}),
            "按现在的设置出不了题，请放宽“进位”。");
  EXPECT_EQ(ShortfallMessage({nullptr, 3, 25, false}),
            "按现在的设置只找到3道题（要求25道），请放宽“数值范围”。");
}

// The exercises the settings allow, worked out by the oracle over every pair of shown operands.
std::set<std::tuple<int, std::string, std::string>> AllowedWholeNumberExercises(
    const RangeCase& r, int operation, const std::function<bool(const WrittenExercise&)>& holds) {
  std::set<std::tuple<int, std::string, std::string>> allowed;
  // Each unordered pair is tried once with a ≥ b ≥ 1, running from the smaller minimum to the
  // larger maximum. As a result, zero operands are never counted, and subtractions and divisions
  // are counted with the larger number first.
  for (int a = std::max(1, std::min(r.min1, r.min2)); a <= std::max(r.max1, r.max2); ++a) {
    for (int b = 1; b <= a; ++b) {
      // The pair is kept if either operand order fits the two ranges. With ranges 1–30 and 1–12,
      // the pair 24 and 6 fits as a=24 in the first range and b=6 in the second, while 30 and 20
      // fits neither way.
      const bool paired = (a >= std::max(r.min1, 1) && a <= r.max1 && b >= std::max(r.min2, 1) &&
                           b <= r.max2) ||
                          (a >= std::max(r.min2, 1) && a <= r.max2 && b >= std::max(r.min1, 1) &&
                           b <= r.max1);
      WrittenExercise e;
      e.First = std::to_string(a);
      e.Second = std::to_string(b);
      e.Operation = operation;
      // The Canonical key matches the one built from the generated block, whichever operand order
      // the block wrote.
      if (paired && holds(e)) allowed.insert(oracle::Canonical(e));
    }
  }
  return allowed;
}

// The brute-force set sizes each block. With Distinct forced on, a block of exactly that many must
// contain every allowed exercise, and one more must be refused with that same count.
TEST(ConstrainedBlock, TheCountOfPossibleExercisesIsExact) {
  const struct {
    RangeCase ranges;
    int operation;
    std::function<void(ExerciseConstraints&)> choose;
    std::function<bool(const WrittenExercise&)> holds;
  } cases[] = {
      {{1, 30, 1, 12, 0, 0}, kDiv,
       [](ExerciseConstraints& c) { c.NoTrivial = true; },
       [](const WrittenExercise& e) {
         const long long a = std::stoll(e.First), b = std::stoll(e.Second);
         // b != 1 and a != b mirror the oracle's trivial divisions; zero cannot occur because the
         // enumeration starts at 1.
         return a % b == 0 && b != 1 && a != b;
       }},
      {{5, 60, 1, 40, 0, 0}, kAdd,
       [](ExerciseConstraints& c) {
         c.Carry = ColumnRule::kSome;
         c.AnswerMin = 30;
       },
       [](const WrittenExercise& e) { return HasCarry(e) && AnswerWithin(kInt, e, 30, 1000); }},
      {{20, 40, 1, 30, 0, 0}, kSub,
       [](ExerciseConstraints& c) {
         c.Borrow = ColumnRule::kNone;
         c.NoTrivial = true;
       },
       [](const WrittenExercise& e) { return !HasBorrow(e) && e.First != e.Second; }},
      {{1, 30, 1, 30, 0, 0}, kMul,
       [](ExerciseConstraints& c) {
         c.AnswerMin = 20;
         c.AnswerMax = 60;
       },
       [](const WrittenExercise& e) { return AnswerWithin(kInt, e, 20, 60); }},
      {{1, 40, 1, 9, 0, 0}, kDiv,
       [](ExerciseConstraints& c) {
         c.Remainder = ColumnRule::kSome;
         c.AnswerMax = 3;
       },
       [](const WrittenExercise& e) {
         // AnswerWithin uses the truncated quotient for whole-number division, so the bound of 3
         // limits the quotient, not the exact value: 15÷4 passes.
         return std::stoll(e.First) % std::stoll(e.Second) != 0 && AnswerWithin(kInt, e, 0, 3);
       }},
  };
  for (const auto& c : cases) {
    const std::size_t exist = AllowedWholeNumberExercises(c.ranges, c.operation, c.holds).size();
    // An empty set would give a block size of 0, which asks for every exercise instead; the upper
    // bound keeps each block small.
    ASSERT_GT(exist, 0u);
    ASSERT_LT(exist, 1000u);
    // Not const, because Count is raised by one below.
    ExerciseSettings settings = Settings(kInt, c.ranges, c.operation, static_cast<int>(exist),
                                         [&](ExerciseConstraints& k) {
                                           c.choose(k);
                                           k.Distinct = true;
                                         });
    // Exactly as many as exist succeeds and writes every one of them; one more is too many.
    EXPECT_FALSE(FindShortfall(settings).has_value()) << exist;
    RecordingSink sink;
    const std::vector<WrittenExercise> exercises = Generate(settings, 9, sink);
    std::set<std::tuple<int, std::string, std::string>> written;
    for (const WrittenExercise& e : exercises) written.insert(oracle::Canonical(e));
    // Equal sets show that the block holds every allowed exercise and nothing else.
    EXPECT_EQ(written, AllowedWholeNumberExercises(c.ranges, c.operation, c.holds));
    settings.Count += 1;
    const std::optional<Shortfall> shortfall = FindShortfall(settings);
    ASSERT_TRUE(shortfall.has_value());
    EXPECT_EQ(shortfall->Possible, exist);
  }
}

TEST(ConstrainedBlock, DrawsAreEvenOverTheExercisesAllowed) {
  // Exact divisions of 1 to 24 by 2 to 24 other than a÷a: the old draw, which lowered the
  // dividend to a multiple, gave x÷x and small quotients most of the time.
  const RangeCase ranges{1, 24, 1, 24, 0, 0};
  const auto holds = [](const WrittenExercise& e) {
    const long long a = std::stoll(e.First), b = std::stoll(e.Second);
    return a % b == 0 && b != 1 && a != b;
  };
  // With both ranges 1 to 24 and divisors other than 1 and the dividend, 37 exact divisions
  // remain. The dividends 2 to 24 have 83 divisors in all, less 2 for each of the 23 dividends.
  const auto allowed = AllowedWholeNumberExercises(ranges, kDiv, holds);
  const ExerciseSettings settings =
      Settings(kInt, ranges, kDiv, 100, [](ExerciseConstraints& c) { c.NoTrivial = true; });
  std::map<std::tuple<int, std::string, std::string>, int> seen;
  const int blocks = 40;
  for (std::uint64_t seed = 1; seed <= blocks; ++seed) {
    RecordingSink sink;
    for (const WrittenExercise& e : Generate(settings, seed, sink)) ++seen[oracle::Canonical(e)];
  }
  // 4000 draws over the allowed exercises; each within five standard deviations of its share.
  const double expected = 100.0 * blocks / static_cast<double>(allowed.size());
  // With 37 allowed exercises, the expected count is 4000/37 ≈ 108.1 and the spread is 5·√108.1 ≈
  // 52, so each count must land between about 56 and 160. The square root is the standard
  // deviation of a roughly Poisson count.
  const double spread = 5 * std::sqrt(expected);
  // Every allowed exercise must appear at least once; together with the membership check below,
  // nothing outside the allowed set may appear.
  EXPECT_EQ(seen.size(), allowed.size());
  for (const auto& [exercise, times] : seen) {
    EXPECT_TRUE(allowed.count(exercise)) << std::get<1>(exercise) << "÷" << std::get<2>(exercise);
    EXPECT_NEAR(times, expected, spread) << std::get<1>(exercise) << "÷" << std::get<2>(exercise);
  }
}

// Two generators seeded with 5 must write identical answer lists.
TEST(ConstrainedBlock, ASeedRepeatsTheBlock) {
  const ExerciseSettings settings =
      Settings(kFrac, {0, 3, 0, 3, 1, 1}, kMix, 30, [](ExerciseConstraints& c) {
        c.Distinct = c.Reduced = true;
      });
  Sheet first;
  Sheet second;
  RandomSource random1(5);
  RandomSource random2(5);
  RecordingSink sink;
  GenerateExercises(settings, first, random1, sink);
  GenerateExercises(settings, second, random2, sink);
  EXPECT_EQ(first.Answers, second.Answers);
  EXPECT_EQ(first.Exercises.size(), 32u);
}

TEST(ConstrainedBlock, ASettingThatDoesNotApplyLeavesTheBlockAsItWas) {
  // Carries belong to whole-number additions, lowest terms to fractions.
  const ExerciseSettings plain = RangeSettings(kDec, {0, 10, 0, 1, 2, 1}, kMix, 25);
  ExerciseSettings withOthers = plain;
  withOthers.Constraints.Carry = ColumnRule::kNone;
  withOthers.Constraints.Reduced = true;
  Sheet sheet1;
  Sheet sheet2;
  RandomSource random1(11);
  RandomSource random2(11);
  RecordingSink sink;
  GenerateExercises(plain, sheet1, random1, sink);
  GenerateExercises(withOthers, sheet2, random2, sink);
  EXPECT_EQ(sheet1.Answers, sheet2.Answers);
}

TEST(ConstrainedBlock, ACountOfZeroWritesEveryDifferentExerciseUpToTheLimit) {
  // A count of 0 asks for every distinct exercise; sums of 1 to 4 as unordered pairs number 4·5/2
  // = 10, and no shortfall message is raised.
  const ExerciseSettings settings = Settings(kInt, {1, 4, 1, 4, 0, 0}, kAdd, 0,
                                             [](ExerciseConstraints& c) { c.Distinct = true; });
  RecordingSink sink;
  EXPECT_EQ(Generate(settings, 2, sink).size(), 10u);  // 1+1 ... 4+4, larger first
  EXPECT_TRUE(sink.Messages.empty());
}

TEST(ConstrainedBlock, DifferentFractionSumsCountEachPairOfOperandsOnce) {
  // One digit: the 28 fractions n/d with 1 <= n < d <= 8 and no whole part. Sums of two of them,
  // a+b and b+a being the same: 28 * 29 / 2 = 406.
  const ExerciseSettings settings = Settings(kFrac, {0, 1, 0, 1, 1, 1}, kAdd, 0,
                                             [](ExerciseConstraints& c) { c.Distinct = true; });
  RecordingSink sink;
  const std::vector<WrittenExercise> exercises = Generate(settings, 4, sink);
  std::set<std::tuple<int, std::string, std::string>> seen;
  for (const WrittenExercise& e : exercises) seen.insert(oracle::Canonical(e));
  // Matching list and set sizes show there are no repeats, and 406 shows that every pair was
  // written.
  EXPECT_EQ(exercises.size(), 406u);
  EXPECT_EQ(seen.size(), 406u);
}

}  // namespace
}  // namespace kestrum
