/*
 * Checks WorkbenchState through the calls the window makes: Start, Generate, GenerateVersions,
 * Solved, Checked, Saved, Clear, GuideShown and Save. The state holds the current sheet, a mode
 * and the visibility of the generate and solve buttons. The tests trace how each call moves the
 * mode, whether it clears the area or keeps appending numbered blocks, and when the block counter
 * restarts. They also check the unsaved-work flag and how Save picks file prefixes and numbers and
 * reports through the sink and dialog doubles. Each test calls Start on a state before anything
 * else. The remaining tests cover the free functions CorrectRange, ControlsForType and
 * ExactDivisionVisible.
 */
#include "workbench/workbench_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "workbench/recording_sink.h"
#include "workbench/folder_dialog.h"

namespace kestrum {
namespace {

// A small decimal sheet: the generators' own rules are tested with the generators.
ExerciseSettings SmallDecimalSheet() {
  // Default settings with only the count changed. Three exercises make each generated block five
  // lines: the header, three exercises and the closing line.
  ExerciseSettings settings;
  settings.Count = 3;
  return settings;
}

// Header lines of the exercise area, in order.
std::vector<std::string> Headers(const Sheet& sheet) {
  std::vector<std::string> headers;
  for (const std::string& line : sheet.Exercises) {
    // A header is any non-empty line ending in '.', such as "1." or "2."; generated exercise and
    // closing lines end otherwise.
    if (!line.empty() && line.back() == '.') headers.push_back(line);
  }
  return headers;
}

class WorkbenchStateTest : public ::testing::Test {
 protected:
  // Uses the fixture's source, seeded 7, so repeated calls within one test continue the same
  // random sequence.
  void Generate() { state.Generate(SmallDecimalSheet(), random, sink); }

  WorkbenchState state;
  RandomSource random{7};
  RecordingSink sink;
};

TEST_F(WorkbenchStateTest, StartsIdleWithBothButtons) {
  state.Start();
  EXPECT_EQ(state.Mode(), SheetMode::kIdle);
  // kIdle is the enum's first value, 0.
  EXPECT_EQ(static_cast<int>(state.Mode()), 0);
  EXPECT_TRUE(state.GenerateButtonVisible());
  EXPECT_TRUE(state.SolveButtonVisible());
  EXPECT_EQ(state.CurrentSheet().ExerciseCounter, 0);
}

TEST_F(WorkbenchStateTest, GeneratingOverTheGuideReplacesItAndHidesTheSolveButton) {
  state.Start();
  // The guide is stood in for by plain lines. Generating replaces them instead of appending, and
  // the five lines checked below show this.
  state.CurrentSheet().Exercises = {"guide line 1", "guide line 2"};
  state.CurrentSheet().Answers = {"old answer"};
  Generate();
  const Sheet& sheet = state.CurrentSheet();
  EXPECT_EQ(state.Mode(), SheetMode::kGenerated);
  EXPECT_FALSE(state.SolveButtonVisible());
  EXPECT_TRUE(state.GenerateButtonVisible());
  ASSERT_EQ(sheet.Exercises.size(), 5u);  // header, three exercises, closing line
  EXPECT_EQ(sheet.Exercises.front(), "1.");
  EXPECT_EQ(sheet.Exercises.back(), "***");
  EXPECT_EQ(sheet.Answers.size(), 5u);
  EXPECT_TRUE(sink.Messages.empty());
}

// Refused settings used to clear the guide and hide the solve button before the generator
// refused them.
TEST_F(WorkbenchStateTest, SettingsNoGeneratorCanUseChangeNothing) {
  state.Start();
  state.CurrentSheet().Exercises = {"guide"};
  ExerciseSettings settings = SmallDecimalSheet();
  // Pinning the first operand at 999999 gives settings the generator refuses. The one message
  // comes from that refusal, and the guide and mode stay as they were.
  settings.Min1 = 999999;
  settings.Max1 = 999999;
  state.Generate(settings, random, sink);
  EXPECT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(state.Mode(), SheetMode::kIdle);
  EXPECT_TRUE(state.SolveButtonVisible());
  EXPECT_EQ(state.CurrentSheet().Exercises, std::vector<std::string>{"guide"});
  EXPECT_EQ(state.CurrentSheet().ExerciseCounter, 0);
}

TEST_F(WorkbenchStateTest, ConstraintsThatAllowTooFewExercisesChangeNothing) {
  state.Start();
  state.CurrentSheet().Exercises = {"guide"};
  ExerciseSettings settings = ExerciseSettings::ForType(ExerciseType::kInteger);
  // Operands limited to 1..4 with the carry rule set to kSome leave too few sums. The message
  // naming the carry setting is checked word for word.
  settings.Min1 = settings.Min2 = 1;
  settings.Max1 = settings.Max2 = 4;
  settings.Constraints.Carry = ColumnRule::kSome;
  state.Generate(settings, random, sink);
  EXPECT_EQ(sink.Messages, std::vector<std::string>{"按现在的设置出不了题，请放宽“进位”。"});
  EXPECT_EQ(state.Mode(), SheetMode::kIdle);
  EXPECT_TRUE(state.SolveButtonVisible());
  EXPECT_EQ(state.CurrentSheet().Exercises, std::vector<std::string>{"guide"});
  EXPECT_EQ(state.CurrentSheet().ExerciseCounter, 0);
}

TEST_F(WorkbenchStateTest, FurtherClicksAppendNumberedBlocks) {
  state.Start();
  Generate();
  Generate();
  // The second click appends a block numbered 2, so both areas hold two blocks of five lines.
  EXPECT_EQ(Headers(state.CurrentSheet()), (std::vector<std::string>{"1.", "2."}));
  EXPECT_EQ(state.CurrentSheet().Exercises.size(), 10u);
  EXPECT_EQ(state.CurrentSheet().Answers.size(), 10u);
}

TEST_F(WorkbenchStateTest, ClearEmptiesBothAreasAndRestartsTheBlockNumbers) {
  state.Start();
  Generate();
  state.Clear();
  EXPECT_EQ(state.Mode(), SheetMode::kIdle);
  EXPECT_TRUE(state.CurrentSheet().Exercises.empty());
  EXPECT_TRUE(state.CurrentSheet().Answers.empty());
  // Clear resets the counter, so the next block is numbered 1 again.
  EXPECT_EQ(state.CurrentSheet().ExerciseCounter, 0);
  EXPECT_TRUE(state.SolveButtonVisible());
  Generate();
  EXPECT_EQ(Headers(state.CurrentSheet()), (std::vector<std::string>{"1."}));
}

// After the guide or a save the next sheet starts empty, but block numbers go on rising.
TEST_F(WorkbenchStateTest, GuideAndSaveStartAFreshSheetWithoutRestartingTheNumbers) {
  state.Start();
  Generate();
  // GuideShown returns to idle and makes the next generate replace the area, but keeps the
  // counter. The block after it is therefore 2, and the area holds only that block.
  state.GuideShown();
  EXPECT_EQ(state.Mode(), SheetMode::kIdle);
  EXPECT_TRUE(state.SolveButtonVisible());
  state.CurrentSheet().Exercises = {"guide"};
  Generate();
  EXPECT_EQ(Headers(state.CurrentSheet()), (std::vector<std::string>{"2."}));
  EXPECT_EQ(state.CurrentSheet().Exercises.size(), 5u);

  // Saved works like the guide: the area is replaced on the next generate and the number goes on
  // to 3.
  state.Saved();
  EXPECT_EQ(state.Mode(), SheetMode::kIdle);
  Generate();
  EXPECT_EQ(Headers(state.CurrentSheet()), (std::vector<std::string>{"3."}));
  EXPECT_EQ(state.CurrentSheet().Answers.size(), 5u);
}

TEST_F(WorkbenchStateTest, SolvingHidesTheGenerateButtonUntilSaveClearOrGuide) {
  using Action = void (WorkbenchState::*)();
  const Action bringsItBack[] = {&WorkbenchState::Saved, &WorkbenchState::Clear,
                                 &WorkbenchState::GuideShown};
  for (const Action action : bringsItBack) {
    WorkbenchState solved;
    solved.Start();
    // Solved directly after Start, with an empty area, is enough to enter kSolved.
    solved.Solved();
    EXPECT_EQ(solved.Mode(), SheetMode::kSolved);
    EXPECT_FALSE(solved.GenerateButtonVisible());
    EXPECT_TRUE(solved.SolveButtonVisible());
    (solved.*action)();
    EXPECT_EQ(solved.Mode(), SheetMode::kIdle);
    EXPECT_TRUE(solved.GenerateButtonVisible());
    EXPECT_TRUE(solved.SolveButtonVisible());
  }
}

// Work is unsaved from a generate, a solve or the user's typing until a save, a clear or the
// guide; an area without exercise lines holds no work.
TEST_F(WorkbenchStateTest, TracksUnsavedWork) {
  state.Start();
  // The argument reports that the area was typed in. With it false, only generate, solve, save,
  // clear and guide decide the flag.
  EXPECT_FALSE(state.HasUnsavedWork(false));
  Generate();
  EXPECT_TRUE(state.HasUnsavedWork(false));
  state.Saved();
  EXPECT_FALSE(state.HasUnsavedWork(false));
  // After a save, typing alone marks the work as unsaved again.
  EXPECT_TRUE(state.HasUnsavedWork(true));
  state.Solved();
  EXPECT_TRUE(state.HasUnsavedWork(false));
  state.GuideShown();
  EXPECT_FALSE(state.HasUnsavedWork(false));
  Generate();
  state.Clear();
  EXPECT_FALSE(state.HasUnsavedWork(false));
  state.CurrentSheet().Exercises = {"1.", "***", "a note"};
  // With typing reported, the area's lines decide: headers, closing lines and a line without an
  // equals sign hold no work, while one exercise line does.
  EXPECT_FALSE(state.HasUnsavedWork(true));
  state.CurrentSheet().Exercises = {"3+4="};
  EXPECT_TRUE(state.HasUnsavedWork(true));
}

class WorkbenchSaveTest : public WorkbenchStateTest {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrum-state-XXXXXX").string();
    // Same mkdtemp pattern as above. The folder is kept in the dialog double, which both suggests
    // into it and writes there.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dialog.Folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dialog.Folder); }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dialog.Folder)) {
      names.insert(entry.path().filename());
    }
    return names;
  }

  FolderDialog dialog;
};

// Every state of the area: what the save button writes, and what it suggests.
TEST_F(WorkbenchSaveTest, SavesWhateverHoldsExercisesAndSaysWhatItWrote) {
  // Save receives the folder with a trailing slash, as in the suggested paths checked at the end.
  const std::string folder = dialog.Folder.string() + "/";
  state.Start();
  Generate();
  // A freshly generated sheet hides the solve button; a completed save must bring it back.
  ASSERT_FALSE(state.SolveButtonVisible());
  ASSERT_TRUE(state.Save(folder, false, 2, dialog, sink));
  EXPECT_EQ(state.Mode(), SheetMode::kIdle);
  EXPECT_TRUE(state.GenerateButtonVisible());
  EXPECT_TRUE(state.SolveButtonVisible());
  // A generated sheet is saved as a sheet file and a key file under number 001.
  EXPECT_EQ(Files(), (std::set<std::string>{"001tm.txt", "001da.txt"}));
  EXPECT_EQ(sink.Messages, std::vector<std::string>{"已保存到文件夹“" + dialog.Folder.string() +
                                                    "”：题目 001tm.txt，答案 001da.txt。"});

  // Saving again after a completed save writes the sheet again, under the next number.
  ASSERT_TRUE(state.Save(folder, false, 2, dialog, sink));
  // Nothing changed since the last save, yet the same sheet is written again as 002.
  EXPECT_EQ(Files(), (std::set<std::string>{"001tm.txt", "001da.txt", "002tm.txt", "002da.txt"}));

  // A sheet the user typed is a sheet with a key, whatever the mode.
  state.Clear();
  // Typed lines without any block header or closing line still get a key file.
  state.CurrentSheet().Exercises = {"12+5=", "3×4＝"};
  ASSERT_TRUE(state.Save(folder, false, 2, dialog, sink));
  EXPECT_TRUE(Files().contains("003tm.txt"));
  EXPECT_TRUE(Files().contains("003da.txt"));

  // A solved sheet goes to one file, also when it is saved a second time.
  state.CurrentSheet().Exercises = {"1+1= 2.00"};
  state.Solved();
  ASSERT_TRUE(state.Save(folder, false, 2, dialog, sink));
  ASSERT_TRUE(state.Save(folder, false, 2, dialog, sink));
  // The solved sheet's prefix is numbered on its own, starting at 001 beside the existing tm
  // numbers. Each save takes the next free number, and no existing file is hit, so nothing is
  // asked.
  EXPECT_EQ(dialog.Suggestions,
            (std::vector<std::string>{folder + "001tm.txt", folder + "002tm.txt",
                                      folder + "003tm.txt", folder + "jt001.txt",
                                      folder + "jt002.txt"}));
  EXPECT_TRUE(dialog.Questions.empty());
}

// A checked sheet hides the generate button like a solved one and is saved alone as "pgNNN.txt",
// also a second time.
TEST_F(WorkbenchSaveTest, ACheckedSheetIsSavedAsPg) {
  const std::string folder = dialog.Folder.string() + "/";
  state.Start();
  state.CurrentSheet().Exercises = {"1.", "1+1=2  √", "共 1 题，答对 1 题，得分 100", "***"};
  // Checked moves the mode to kChecked and marks the work unsaved without any generate.
  state.Checked();
  EXPECT_EQ(state.Mode(), SheetMode::kChecked);
  EXPECT_FALSE(state.GenerateButtonVisible());
  EXPECT_TRUE(state.HasUnsavedWork(false));
  ASSERT_TRUE(state.Save(folder, false, 2, dialog, sink));
  ASSERT_TRUE(state.Save(folder, false, 2, dialog, sink));
  EXPECT_EQ(dialog.Suggestions,
            (std::vector<std::string>{folder + "pg001.txt", folder + "pg002.txt"}));
  // Only pg files are written for a checked sheet, with no key file.
  EXPECT_EQ(Files(), (std::set<std::string>{"pg001.txt", "pg002.txt"}));
}

// Nothing to save, or the guide showing: no dialog, one message saying what to do first.
TEST_F(WorkbenchSaveTest, WithNothingToSaveNoDialogOpens) {
  const struct {
    std::vector<std::string> area;
    bool guideShowing;
  } cases[] = {
      {{}, false},
      {{"1.", "***"}, false},
      {{"一、出题＝按“出题”按钮"}, true},
  };
  for (const auto& c : cases) {
    WorkbenchState idle;
    idle.Start();
    idle.CurrentSheet().Exercises = c.area;
    RecordingSink messages;
    // False means no save happened. No suggestion and no file show that the dialog was never used.
    EXPECT_FALSE(idle.Save(dialog.Folder.string() + "/", c.guideShowing, 2, dialog, messages));
    EXPECT_TRUE(dialog.Suggestions.empty());
    ASSERT_EQ(messages.Messages.size(), 1u);
    // Only the start of the message is fixed; the rest tells the user what to do first.
    EXPECT_TRUE(messages.Messages[0].starts_with("题目区里没有可保存的题目。"));
    EXPECT_TRUE(Files().empty());
  }
}

// A cancelled dialog and a file that cannot be written leave the mode, the unsaved work and the
// buttons as they were.
TEST_F(WorkbenchSaveTest, ASaveThatIsNotCompletedChangesNothing) {
  for (const bool cancelled : {true, false}) {
    SCOPED_TRACE(cancelled);
    WorkbenchState saving;
    saving.Start();
    saving.Generate(SmallDecimalSheet(), random, sink);
    dialog.Cancel = cancelled;
    // A folder path through a plain file cannot be written, not even by root.
    std::ofstream(dialog.Folder / "plain") << "content";
    // When not cancelled, the typed path under the plain file is used and the write fails with one
    // message.
    dialog.Typed = (dialog.Folder / "plain" / "x.txt").string();
    RecordingSink messages;
    EXPECT_FALSE(saving.Save(dialog.Folder.string() + "/", false, 2, dialog, messages));
    EXPECT_EQ(saving.Mode(), SheetMode::kGenerated);
    EXPECT_TRUE(saving.HasUnsavedWork(false));
    EXPECT_FALSE(saving.SolveButtonVisible());
    EXPECT_EQ(messages.Messages.size(), cancelled ? 0u : 1u);
    // In both cases the failed save leaves behind no partial file beside "plain".
    EXPECT_EQ(Files(), std::set<std::string>{"plain"});
  }
}

TEST(CorrectRange, TheMinimumGivesWayForWholeNumbersAndTheMaximumOtherwise) {
  struct Case {
    ExerciseType Type;
    int Minimum;
    int Maximum;
    std::optional<RangeCorrection> Expected;
  };
  const Case cases[] = {
      {ExerciseType::kInteger, 0, 999, std::nullopt},
      {ExerciseType::kInteger, 998, 999, std::nullopt},
      {ExerciseType::kInteger, 500, 500, RangeCorrection{RangeEnd::kMinimum, 490}},
      {ExerciseType::kInteger, 700, 400, RangeCorrection{RangeEnd::kMinimum, 390}},
      // Below the spin's lower end; the spin edit raises it to 0.
      {ExerciseType::kInteger, 9, 9, RangeCorrection{RangeEnd::kMinimum, -1}},
      {ExerciseType::kDecimal, 0, 10, std::nullopt},
      {ExerciseType::kDecimal, 10, 10, RangeCorrection{RangeEnd::kMaximum, 11}},
      {ExerciseType::kDecimal, 25, 10, RangeCorrection{RangeEnd::kMaximum, 26}},
      // Above the spin's upper end; the spin edit holds it at 999999.
      {ExerciseType::kDecimal, 999999, 999999, RangeCorrection{RangeEnd::kMaximum, 1000000}},
      {ExerciseType::kFraction, 1, 2, std::nullopt},
      {ExerciseType::kFraction, 3, 3, RangeCorrection{RangeEnd::kMaximum, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.Type) << ", " << c.Minimum
                                    << " to " << c.Maximum);
    const std::optional<RangeCorrection> correction = CorrectRange(c.Type, c.Minimum, c.Maximum);
    ASSERT_EQ(correction.has_value(), c.Expected.has_value());
    if (!correction) continue;
    EXPECT_EQ(correction->End, c.Expected->End);
    EXPECT_EQ(correction->Value, c.Expected->Value);
  }
}

TEST(CorrectRange, StaysInsideTheIntegerRangeAtItsEnds) {
  const std::optional<RangeCorrection> down =
      CorrectRange(ExerciseType::kInteger, INT_MIN, INT_MIN);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->Value, INT_MIN);
  const std::optional<RangeCorrection> up = CorrectRange(ExerciseType::kDecimal, INT_MAX, 0);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->Value, INT_MAX);
}

TEST(ControlsForType, SetsTheRangesPlacesAndCaptionOfEachType) {
  struct Case {
    ExerciseType Type;
    std::array<SpinSetting, 4> Ranges;
    bool PlacesVisible;
    const char* Caption;
    int PlacesLower;
  };
  const Case cases[] = {
      {ExerciseType::kInteger,
       {{{0, 999999, 10, 0}, {9, 999999, 10, 999}, {0, 999999, 10, 0}, {9, 999999, 10, 99}}},
       false, nullptr, 0},
      {ExerciseType::kDecimal,
       {{{0, 999999, 1, 0}, {0, 999999, 1, 10}, {0, 999999, 1, 0}, {0, 999999, 1, 1}}},
       true, "小数位数", 0},
      {ExerciseType::kFraction,
       {{{0, 999999, 1, 0}, {0, 999999, 1, 10}, {0, 999999, 1, 0}, {0, 999999, 1, 1}}},
       true, "分母位数", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.Type));
    // The second argument is the operation index. Operation 0 is used here, so the exact-division
    // flag plays no part in this test.
    const TypeControls controls = ControlsForType(c.Type, 0);
    for (std::size_t i = 0; i < c.Ranges.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "range spin " << i);
      EXPECT_EQ(controls.Ranges[i].Lower, c.Ranges[i].Lower);
      EXPECT_EQ(controls.Ranges[i].Upper, c.Ranges[i].Upper);
      EXPECT_EQ(controls.Ranges[i].Step, c.Ranges[i].Step);
      EXPECT_EQ(controls.Ranges[i].Value, c.Ranges[i].Value);
    }
    EXPECT_EQ(controls.PlacesVisible, c.PlacesVisible);
    // Both captions must be set or both unset. STREQ runs only when both are set, since it must
    // not be given a null pointer.
    EXPECT_EQ(controls.PlacesCaption == nullptr, c.Caption == nullptr);
    if (c.Caption != nullptr && controls.PlacesCaption != nullptr) {
      EXPECT_STREQ(controls.PlacesCaption, c.Caption);
    }
    // Fractions cannot go below 1 place, while the other types allow 0.
    EXPECT_EQ(controls.PlacesLower, c.PlacesLower);
  }
}

TEST(ExactDivisionVisible, OnlyForWholeNumbersWithDivisionOrMixed) {
  // Rows are the three types in enum order, and columns are operation indices 0 to 4. Only the
  // whole-number type with operation 3 or 4 shows the exact-division control.
  const bool expected[3][5] = {
      {false, false, false, true, true},    // 整数题: 加 减 乘 除 混合
      {false, false, false, false, false},  // 小数题
      {false, false, false, false, false},  // 分数题
  };
  for (int type = 0; type < 3; ++type) {
    for (int operation = 0; operation < 5; ++operation) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", operation " << operation);
      EXPECT_EQ(ExactDivisionVisible(static_cast<ExerciseType>(type), operation),
                expected[type][operation]);
      // ControlsForType must agree with ExactDivisionVisible for every type and operation pair.
      EXPECT_EQ(ControlsForType(static_cast<ExerciseType>(type), operation).ExactDivisionVisible,
                expected[type][operation]);
    }
  }
}

}  // namespace
}  // namespace kestrum
