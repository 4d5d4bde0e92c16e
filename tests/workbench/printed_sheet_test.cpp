/*
 * Tests how the printed-sheet reader turns lines in the block layout ("N.", exercise lines, "***")
 * into headed blocks. It also checks how exercises and filled-in answers are detected by either
 * the full-width or the ASCII equals sign. Finally, it checks how the type read from the exercise
 * part picks a default title.
 */
#include "workbench/printed_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrum {
namespace {

using Lines = std::vector<std::string>;

TEST(PrintedSheetTest, BlocksKeepTheirHeadingsAndOnlyExerciseLines) {
  const Lines lines = {
      "使用说明：先出题",  // a note before any block is not printed
      "1.",
      "3＋4＝",
      "",
      "5＋6＝",
      "***",
      "2.",
      "1.5×2＝",
      "***",
      "7-2=",  // typed outside any block, with a plain equals sign
      "12.",
      "***",  // a block without exercises is left out
  };
  // Trace: the note before "1." is dropped and the blank line in block 1 is skipped. "7-2="
  // outside any block forms a block with an empty heading. Block 12 has no exercise line and is
  // omitted, which leaves three blocks.
  const std::vector<PrintedBlock> blocks = ReadPrintedBlocks(lines);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].Heading, "第 1 组");
  EXPECT_EQ(blocks[0].Exercises, (Lines{"3＋4＝", "5＋6＝"}));
  EXPECT_EQ(blocks[1].Heading, "第 2 组");
  EXPECT_EQ(blocks[1].Exercises, (Lines{"1.5×2＝"}));
  EXPECT_EQ(blocks[2].Heading, "");
  EXPECT_EQ(blocks[2].Exercises, (Lines{"7-2="}));
}

TEST(PrintedSheetTest, ExerciseLinesHoldEitherEqualsSign) {
  EXPECT_TRUE(HoldsExercises({"1.", "3＋4＝"}));
  EXPECT_TRUE(HoldsExercises({"a=b"}));
  // Headings, separators, blank lines and text without an equals sign do not count as exercises;
  // an empty list is false as well.
  EXPECT_FALSE(HoldsExercises({"1.", "***", "", "说明"}));
  EXPECT_FALSE(HoldsExercises({}));
}

TEST(PrintedSheetTest, AnsweredSheetsHaveTextAfterEveryEqualsSign) {
  EXPECT_TRUE(HoldsAnswers({"1.", "3＋4＝7", "5+6=11", "***"}));
  // Spaces alone after the equals sign do not count as an answer, so one bare line makes the whole
  // sheet unanswered.
  EXPECT_FALSE(HoldsAnswers({"1.", "3＋4＝7", "5＋6＝  ", "***"}));
  EXPECT_FALSE(HoldsAnswers({"1.", "3＋4＝", "***"}));
  EXPECT_FALSE(HoldsAnswers({"1.", "***"}));
}

TEST(PrintedSheetTest, TypeIsReadFromTheExercisePartOnly) {
  struct Row {
    const char* Line;
    PrintedType Type;
  };
  // A "/" in the exercise part makes the line a fraction even when its answer later shows a
  // decimal, as in the fourth row.
  const Row rows[] = {
      {"37×5＝", PrintedType::kInteger},
      {"559÷20＝27……余数19 = 27.95", PrintedType::kInteger},  // the answer's "." is not read
      {"5.30×0.4＝2.120", PrintedType::kDecimal},
      {"(2+35/97)－(4/7)＝1215/679 = 1+536/679 = 1.789", PrintedType::kFraction},
      {"(1/2)＋(1/3)＝", PrintedType::kFraction},
  };
  for (const Row& row : rows) EXPECT_EQ(ExerciseTypeOf(row.Line), row.Type) << row.Line;
}

TEST(PrintedSheetTest, DefaultTitleFollowsTheSheetsType) {
  struct Row {
    Lines Sheet;
    const char* Title;
  };
  const Row rows[] = {
      {{"1.", "3＋4＝", "***"}, "整数四则运算练习"},
      {{"1.", "1.5×2＝", "0.3－0.1＝", "***"}, "小数四则运算练习"},
      {{"1.", "(1/2)＋(1/3)＝", "***"}, "分数四则运算练习"},
      {{"1.", "3＋4＝", "***", "2.", "(1/2)＋(1/3)＝", "***"}, "四则运算练习"},
      {{"1.", "3＋4＝", "1.5×2＝", "***"}, "四则运算练习"},
  };
  for (const Row& row : rows) {
    // A sheet whose blocks have different types, or whose one block mixes integer and decimal
    // lines, gets the general title. row.Sheet[1] is the first exercise line, printed to name the
    // failing row.
    EXPECT_EQ(DefaultTitle(SheetTypeOf(ReadPrintedBlocks(row.Sheet))), row.Title) << row.Sheet[1];
  }
}

}  // namespace
}  // namespace kestrum
