/*
 * Tests how exercise settings are stored as named text values in a settings store and as a
 * one-line KEY=VALUE text. Loading starts from the given defaults and replaces each member whose
 * stored text is valid. A value that does not parse or is out of range keeps its default, while a
 * combination the settings cannot hold makes the whole load return the defaults. The text form
 * writes the type and then the members that differ from that type's start values, and names any
 * item it cannot apply.
 */
#include "workbench/settings_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrum {
namespace {

// Settings that differ from the start-up values in every member the table names.
ExerciseSettings ChangedSettings() {
  // Starting from ForType keeps every member not set here at the integer type's start values.
  ExerciseSettings settings = ExerciseSettings::ForType(ExerciseType::kInteger);
  // Operation 3 is stored by name, as "div" below, not as its number.
  settings.Operation = 3;
  settings.Min1 = 20;
  settings.Max1 = 500;
  settings.Places1 = 4;
  settings.Min2 = 3;
  settings.Max2 = 40;
  settings.Places2 = 5;
  settings.ExactDivision = false;
  settings.AnswerPlaces = 0;
  settings.Count = 35;
  settings.Constraints.Remainder = ColumnRule::kSome;
  settings.Constraints.NoTrivial = true;
  settings.Constraints.AnswerMax = 77;
  return settings;
}

TEST(SettingsFields, SettingsStoredReadBackTheSame) {
  const ExerciseSettings changed = ChangedSettings();
  MemorySettingsStore store;
  StoreSettings(changed, store);
  // The stored text, as a reader of the settings file sees it.
  EXPECT_EQ(store.Read("settings/type"), "int");
  EXPECT_EQ(store.Read("settings/op"), "div");
  EXPECT_EQ(store.Read("settings/max1"), "500");
  EXPECT_EQ(store.Read("settings/exact-division"), "0");
  EXPECT_EQ(store.Read("constraints/remainder"), "some");
  // Loading into a default-constructed fallback shows that every member set above came from the
  // store.
  EXPECT_EQ(LoadSettings(store, ExerciseSettings()), changed);
}

TEST(SettingsFields, AnEmptyStoreGivesTheDefaults) {
  const MemorySettingsStore empty;
  EXPECT_EQ(LoadSettings(empty, ExerciseSettings()), ExerciseSettings());
}

TEST(SettingsFields, ADamagedValueKeepsItsDefaultAndBrokenSettingsGiveAllDefaults) {
  const ExerciseSettings defaults;
  ExerciseSettings stored = defaults;
  stored.Operation = 1;
  stored.Max1 = 30;
  stored.Places2 = 0;
  stored.Constraints.AnswerMax = 50;
  // nullptr also stands for members whose stored value already equals the default, such as type,
  // count and carry, so keeping the default leaves expected unchanged. min1 400 exceeds max1 30;
  // frac with Places2 0 has no denominator digit; and answer-min 90 exceeds answer-max 50. These
  // three give all defaults.
  const struct {
    const char* key;
    const char* text;
    int ExerciseSettings::*damaged;  // the member that keeps its default; null for none
    bool allDefaults;                // the rest of the store is dropped too
  } cases[] = {
      {"settings/type", "complex", nullptr, false},
      {"settings/op", "1", &ExerciseSettings::Operation, false},  // a choice is stored by name
      {"settings/max1", "3x", &ExerciseSettings::Max1, false},
      {"settings/max1", "", &ExerciseSettings::Max1, false},
      {"settings/max1", "1000000", &ExerciseSettings::Max1, false},
      {"settings/max1", "99999999999999999999", &ExerciseSettings::Max1, false},
      {"settings/count", "-1", nullptr, false},
      {"constraints/carry", "often", nullptr, false},
      {"settings/min1", "400", nullptr, true},  // above its maximum
      {"settings/type", "frac", nullptr, true},  // a fraction needs a denominator digit
      {"constraints/answer-min", "90", nullptr, true},  // above the answer maximum
  };
  for (const auto& c : cases) {
    MemorySettingsStore store;
    StoreSettings(stored, store);
    store.Write(c.key, c.text);
    ExerciseSettings expected = stored;
    // The pointer to member lets one table name which int member must go back to its default.
    if (c.damaged != nullptr) expected.*c.damaged = defaults.*c.damaged;
    if (c.allDefaults) expected = defaults;
    EXPECT_EQ(LoadSettings(store, defaults), expected) << c.key << " = " << c.text;
  }
}

TEST(SettingsFields, SettingsTextNamesWhatDiffersFromTheTypeAndReadsBack) {
  const ExerciseSettings changed = ChangedSettings();
  // Members equal to the integer type's start values are left out, while exact-division=0 and
  // answer-places=0 are written because they differ.
  EXPECT_EQ(SettingsText(changed),
            "type=int op=div min1=20 max1=500 places1=4 min2=3 max2=40 places2=5 "
            "exact-division=0 answer-places=0 count=35 no-trivial=1 remainder=some "
            "answer-max=77");
  EXPECT_EQ(SettingsText(ExerciseSettings::ForType(ExerciseType::kFraction)), "type=frac");
  for (const ExerciseSettings& settings :
       {changed, ExerciseSettings(), ExerciseSettings::ForType(ExerciseType::kFraction)}) {
    // The fraction start values write only "type=frac", yet applying that to ChangedSettings must
    // give them back. So a type item resets every other member to that type's start values.
    ExerciseSettings read = ChangedSettings();
    // An empty string means the whole text was accepted.
    EXPECT_EQ(ApplySettingsText(SettingsText(settings), read), "") << SettingsText(settings);
    EXPECT_EQ(read, settings) << SettingsText(settings);
  }
}

TEST(SettingsFields, ASettingsTextChangesOnlyWhatItNames) {
  ExerciseSettings settings;
  // Spaces around and between items are ignored, and without a type item only the named members
  // change.
  ASSERT_EQ(ApplySettingsText("  max2=7   distinct=1 ", settings), "");
  ExerciseSettings expected;
  expected.Max2 = 7;
  expected.Constraints.Distinct = true;
  EXPECT_EQ(settings, expected);
}

TEST(SettingsFields, AWrongSettingsTextSaysWhichItem) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"type=int max1", "max1: KEY=VALUE expected"},
      {"op=times", "op=times: not a value of op"},
      {"count=500", "count=500: not a value of count"},
      {"colour=red", "colour=red: unknown key or value"},
      {"carry=always", "carry=always: unknown key or value"},
      {"distinct=yes", "distinct=yes: unknown key or value"},
      {"answer-max=007", "answer-max=007: unknown key or value"},
  };
  // A missing '=' is a format error. op and count report a value their key refuses. The other
  // items report an unknown key or value, whether the key is unknown or its value, like "yes" or
  // "007", is not accepted as written.
  for (const auto& c : cases) {
    ExerciseSettings settings;
    EXPECT_EQ(ApplySettingsText(c.text, settings), c.problem) << c.text;
  }
}

}  // namespace
}  // namespace kestrum
