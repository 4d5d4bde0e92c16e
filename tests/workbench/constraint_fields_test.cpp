/*
 * Checks that exercise constraints written to a key–value settings store under constraints/ keys
 * read back unchanged. Missing or malformed stored text must fall back to the caller's defaults
 * field by field. The window's starting constraints must differ from default-constructed ones only
 * in Distinct and NoTrivial. ReadBoundText and ReadRuleText parse single stored values.
 */
#include "workbench/constraint_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrum {
namespace {

TEST(ConstraintFields, ConstraintsWrittenToAStoreReadBackTheSame) {
  ExerciseConstraints chosen;
  chosen.Distinct = true;
  chosen.Borrow = ColumnRule::kSome;
  chosen.Remainder = ColumnRule::kNone;
  chosen.AnswerMax = 50;
  chosen.LikeDenominators = true;
  MemorySettingsStore store;
  WriteConstraints(chosen, store);
  // The text as stored, for a reader of the settings file.
  EXPECT_EQ(store.Read("constraints/distinct"), "1");
  EXPECT_EQ(store.Read("constraints/no-trivial"), "0");
  EXPECT_EQ(store.Read("constraints/carry"), "any");
  EXPECT_EQ(store.Read("constraints/borrow"), "some");
  EXPECT_EQ(store.Read("constraints/remainder"), "none");
  // An unset bound is stored as empty text.
  EXPECT_EQ(store.Read("constraints/answer-min"), "");
  EXPECT_EQ(store.Read("constraints/answer-max"), "50");

  ExerciseConstraints defaults;
  defaults.NoTrivial = true;
  defaults.AnswerMin = 3;
  const ExerciseConstraints read = ReadConstraints(store, defaults);
  EXPECT_TRUE(read.Distinct);
  EXPECT_FALSE(read.NoTrivial);  // stored off wins over the default
  EXPECT_EQ(read.Carry, ColumnRule::kAny);
  EXPECT_EQ(read.Borrow, ColumnRule::kSome);
  EXPECT_EQ(read.Remainder, ColumnRule::kNone);
  // The stored empty text means no minimum and wins over the default's 3.
  EXPECT_FALSE(read.AnswerMin.has_value());
  EXPECT_EQ(read.AnswerMax, 50);
  EXPECT_TRUE(read.LikeDenominators);
  EXPECT_FALSE(read.Proper);
}

TEST(ConstraintFields, AnEmptyOrDamagedStoreGivesTheDefaults) {
  ExerciseConstraints defaults;
  defaults.Distinct = true;
  defaults.NoTrivial = true;
  defaults.AnswerMax = 20;
  MemorySettingsStore empty;
  const ExerciseConstraints fresh = ReadConstraints(empty, defaults);
  EXPECT_TRUE(fresh.Distinct);
  EXPECT_TRUE(fresh.NoTrivial);
  EXPECT_EQ(fresh.AnswerMax, 20);

  MemorySettingsStore damaged;
  // Each value is malformed for its field. "yes" is not "1", so Distinct takes the default true.
  // The unknown rule gives the default kAny. "-4" is negative and "12abc" has trailing text, so
  // the bounds take the defaults 20 and none.
  damaged.Write("constraints/distinct", "yes");
  damaged.Write("constraints/carry", "sometimes");
  damaged.Write("constraints/answer-max", "-4");
  damaged.Write("constraints/answer-min", "12abc");
  const ExerciseConstraints read = ReadConstraints(damaged, defaults);
  EXPECT_TRUE(read.Distinct);
  EXPECT_EQ(read.Carry, ColumnRule::kAny);
  EXPECT_EQ(read.AnswerMax, 20);
  EXPECT_FALSE(read.AnswerMin.has_value());
}

TEST(ConstraintFields, TheWindowStartsWithNoExerciseTwiceAndNoTrivialOnes) {
  const ExerciseConstraints start = WindowStartConstraints();
  EXPECT_TRUE(start.Distinct);
  EXPECT_TRUE(start.NoTrivial);
  ExerciseConstraints othersOff = start;
  othersOff.Distinct = othersOff.NoTrivial = false;
  MemorySettingsStore a;
  MemorySettingsStore b;
  WriteConstraints(othersOff, a);
  WriteConstraints(ExerciseConstraints{}, b);
  // Every other stored key must match what a default-constructed set of constraints writes.
  for (const char* key : {"carry", "borrow", "remainder", "answer-min", "answer-max", "proper",
                          "reduced", "like-denominators"}) {
    const std::string stored = std::string("constraints/") + key;
    EXPECT_EQ(a.Read(stored), b.Read(stored)) << key;
  }
}

TEST(ConstraintFields, BoundTextsAreWholeNumbersInRange) {
  EXPECT_EQ(ReadBoundText("0"), 0);
  // Twelve nines is the largest bound accepted; one more is refused, as are negative, empty and
  // fractional texts.
  EXPECT_EQ(ReadBoundText("999999999999"), kLargestAnswerBound);
  EXPECT_EQ(ReadBoundText("1000000000000"), std::nullopt);
  EXPECT_EQ(ReadBoundText("-1"), std::nullopt);
  EXPECT_EQ(ReadBoundText(""), std::nullopt);
  EXPECT_EQ(ReadBoundText("2.5"), std::nullopt);
  EXPECT_EQ(ReadRuleText("none"), ColumnRule::kNone);
  // Rule words are matched case-sensitively.
  EXPECT_EQ(ReadRuleText("None"), std::nullopt);
}

}  // namespace
}  // namespace kestrum
