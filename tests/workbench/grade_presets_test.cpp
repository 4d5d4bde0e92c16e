/*
 * Checks the built-in grade presets and the user's own stored presets. Each built-in preset's
 * settings text is parsed with PresetSettings and generated with four seeds.
 * ExpectMeetsConstraints then checks every written exercise against oracle helpers that work out
 * answers and column rules independently. Own presets are stored in and read back from a
 * MemorySettingsStore, with damaged lines dropped, and settings are matched back to a preset name
 * or to the custom name.
 */
#include "workbench/grade_presets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "workbench/constraint_oracle.h"
#include "workbench/generated_sheet.h"
#include "workbench/generators.h"
#include "workbench/generators_lines.h"
#include "workbench/recording_sink.h"

namespace kestrum {
namespace {

using oracle::Rational;

// Every constraint of `settings` checked on one written exercise, worked out independently.
void ExpectMeetsConstraints(const ExerciseSettings& settings, const WrittenExercise& e) {
  SCOPED_TRACE(e.First + kSignBytes[e.Operation] + e.Second);
  const ExerciseType type = settings.Type;
  const ExerciseConstraints& c = settings.Constraints;
  const bool whole = type == ExerciseType::kInteger;
  if (c.NoTrivial) {
    EXPECT_FALSE(oracle::Trivial(type, e));
  }
  // Here 0 is addition, 1 subtraction and 3 division. kSome demands at least one carry or borrow;
  // any rule other than kAny and kSome demands none.
  if (whole && e.Operation == 0 && c.Carry != ColumnRule::kAny) {
    EXPECT_EQ(oracle::Carries(e.First, e.Second) > 0, c.Carry == ColumnRule::kSome);
  }
  if (whole && e.Operation == 1 && c.Borrow != ColumnRule::kAny) {
    EXPECT_EQ(oracle::Borrows(e.First, e.Second) > 0, c.Borrow == ColumnRule::kSome);
  }
  if (whole && e.Operation == 3) {
    // Any remainder rule but kSome, kAny included, expects the division to come out exact.
    const bool exact = std::stoll(e.First) % std::stoll(e.Second) == 0;
    EXPECT_EQ(exact, c.Remainder != ColumnRule::kSome);
  }
  // Fractions are left out of the answer bounds. Both bounds are inclusive, since only a strictly
  // smaller or larger answer fails.
  if (type != ExerciseType::kFraction) {
    const Rational answer = oracle::Answer(type, e);
    if (c.AnswerMin) {
      EXPECT_FALSE(answer < (Rational{*c.AnswerMin, 1}));
    }
    if (c.AnswerMax) {
      EXPECT_FALSE((Rational{*c.AnswerMax, 1}) < answer);
    }
  }
  if (whole) {
    // The larger operand comes first, so either may come from either range.
    for (const std::string& operand : {e.First, e.Second}) {
      const long long value = std::stoll(operand);
      // Bounds span both ranges, the smaller minimum raised to 1 and the larger maximum: ranges
      // 0..999 and 0..99 allow 1 to 999.
      EXPECT_GE(value, std::max(std::min(settings.Min1, settings.Min2), 1));
      EXPECT_LE(value, std::max(settings.Max1, settings.Max2));
    }
  }
  if (type == ExerciseType::kFraction) {
    const oracle::Mixed first = oracle::ReadMixed(e.First);
    const oracle::Mixed second = oracle::ReadMixed(e.Second);
    if (c.Proper) {
      EXPECT_TRUE(first.whole == 0 && second.whole == 0);
    }
    if (c.Reduced) {
      EXPECT_TRUE(oracle::Reduced(e.First) && oracle::Reduced(e.Second));
    }
    if (c.LikeDenominators) {
      EXPECT_EQ(first.den, second.den);
    }
  }
}

// The operations a preset's settings allow: the one chosen, or those its 混合 mixes.
std::set<int> AllowedOperations(const ExerciseSettings& settings) {
  // A single operation allows only itself. With mixing, kMixAddSubtract and kMixMultiplyDivide
  // allow two operations, and any other mixing value allows all four.
  if (settings.Operation != kMixedOperations) return {settings.Operation};
  switch (settings.Mixing) {
    case kMixAddSubtract:
      return {kAddition, kSubtraction};
    case kMixMultiplyDivide:
      return {kMultiplication, kDivision};
    default:
      return {kAddition, kSubtraction, kMultiplication, kDivision};
  }
}

TEST(GradePresets, CoverTheGradesWithDistinctNames) {
  std::set<std::string> names;
  std::set<char> grades;
  for (const GradePreset& preset : GradePresets()) {
    // Names must be unique and differ from the custom name, which MatchingPresetName gives to
    // settings that no preset matches.
    EXPECT_TRUE(names.insert(preset.Name).second) << preset.Name;
    EXPECT_NE(std::string(preset.Name), kCustomPresetName);
  }
  EXPECT_GE(names.size(), 12u);
  EXPECT_EQ(std::string(GradePresets().front().Name), "一年级上：10以内加减法");
  EXPECT_EQ(std::string(GradePresets().back().Name), "六年级：分数乘除法");
}

TEST(GradePresets, EveryPresetWritesAFullSheetThatMeetsItsConstraints) {
  for (const GradePreset& preset : GradePresets()) {
    const std::optional<ExerciseSettings> settings = PresetSettings(preset.Settings);
    ASSERT_TRUE(settings.has_value()) << preset.Name;
    std::set<int> operations;
    // Operations seen are gathered across all four seeds, while the Distinct check starts over for
    // each sheet.
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      Sheet sheet;
      RandomSource random(seed);
      RecordingSink sink;
      GenerateExercises(*settings, sheet, random, sink);
      EXPECT_TRUE(sink.Messages.empty()) << preset.Name;
      const std::vector<WrittenExercise> exercises = ReadBlocks(sheet);
      // Every sheet must hold exactly Count exercises.
      EXPECT_EQ(static_cast<int>(exercises.size()), settings->Count) << preset.Name;
      std::set<std::tuple<int, std::string, std::string>> seen;
      SCOPED_TRACE(preset.Name);
      for (const WrittenExercise& e : exercises) {
        operations.insert(e.Operation);
        ExpectMeetsConstraints(*settings, e);
        EXPECT_NE(e.Answer, kEvaluationFailedText) << preset.Name;
        if (settings->Constraints.Distinct) {
          EXPECT_TRUE(seen.insert(oracle::Canonical(e)).second)
              << preset.Name << ": " << e.First << " " << e.Second;
        }
      }
    }
    // Every operation the preset allows turns up, and no other.
    EXPECT_EQ(operations, AllowedOperations(*settings)) << preset.Name;
  }
}

TEST(OwnPresets, StoredPresetsReadBackAndDamagedLinesAreLeftOut) {
  MemorySettingsStore store;
  StoreOwnPresets({{"我的加法", "type=int max1=50"}, {"小数", "type=dec count=10"}}, store);
  const std::vector<OwnPreset> read = LoadOwnPresets(store);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Name, "我的加法");
  EXPECT_EQ(read[1].Settings, "type=dec count=10");

  // One preset per line, as name, tab, settings. The line with no tab, the one with op=pow, the
  // one named 自定义 and the one with an empty name are dropped, which keeps the first and last
  // lines.
  store.Write("presets/own",
              "好\ttype=int max1=50\n"
              "没有制表符\n"
              "坏的设置\ttype=int op=pow\n"
              "自定义\ttype=int\n"
              "\ttype=int\n"
              "也好\ttype=frac");
  const std::vector<OwnPreset> kept = LoadOwnPresets(store);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].Name, "好");
  EXPECT_EQ(kept[1].Name, "也好");
}

TEST(OwnPresets, NamesOfBuiltInPresetsAndBrokenNamesAreRefused) {
  EXPECT_EQ(FindPresetNameProblem("周末练习"), "");
  EXPECT_NE(FindPresetNameProblem(""), "");
  EXPECT_NE(FindPresetNameProblem("自定义"), "");
  EXPECT_NE(FindPresetNameProblem(GradePresets()[3].Name), "");
  // Tabs and newlines are refused because the store separates the name from the settings with a
  // tab and one preset from the next with a newline.
  EXPECT_NE(FindPresetNameProblem("一\t二"), "");
  EXPECT_NE(FindPresetNameProblem("一\n二"), "");
}

TEST(OwnPresets, SettingsAreMatchedToTheirPresetOrToCustom) {
  MemorySettingsStore store;
  StoreOwnPresets({{"五十以内", "type=int max1=50 max2=50"}}, store);
  const GradePreset& builtIn = GradePresets()[5];
  EXPECT_EQ(MatchingPresetName(*PresetSettings(builtIn.Settings), store), builtIn.Name);
  ExerciseSettings own = ExerciseSettings::ForType(ExerciseType::kInteger);
  own.Max1 = 50;
  own.Max2 = 50;
  EXPECT_EQ(MatchingPresetName(own, store), "五十以内");
  // FindPreset gives back settings equal to the ones stored under that name.
  EXPECT_EQ(FindPreset("五十以内", store), own);
  own.Count = 30;
  // The whole settings must match: changing Count alone leaves no matching preset, so the custom
  // name comes back.
  EXPECT_EQ(MatchingPresetName(own, store), kCustomPresetName);
  EXPECT_FALSE(FindPreset("没有这个", store).has_value());
}

}  // namespace
}  // namespace kestrum
