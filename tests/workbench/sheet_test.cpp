/*
 * Tests the sheet builder, which keeps parallel exercise and answer line lists in numbered blocks,
 * along with the operation sign tables.
 */
#include "workbench/sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workbench/generated_sheet.h"

namespace kestrum {
namespace {

using Lines = std::vector<std::string>;

TEST(Sheet, WritesNumberedBlocksAnswerLineFirst) {
  Sheet sheet;
  sheet.OpenBlock();
  // The answer line comes first and the exercise line second; swapping them would swap the two
  // lists.
  sheet.Append("1+1=2", "1+1=");
  sheet.Append("2+2=4", "2+2=");
  sheet.CloseBlock();
  sheet.OpenBlock();
  sheet.Append("3+3=6", "3+3=");
  sheet.CloseBlock();
  // The counter counts opened blocks, not appended lines: two blocks, three lines.
  EXPECT_EQ(sheet.ExerciseCounter, 2);
  EXPECT_EQ(sheet.Exercises, (Lines{"1.", "1+1=", "2+2=", "***", "2.", "3+3=", "***"}));
  EXPECT_EQ(sheet.Answers, (Lines{"1.", "1+1=2", "2+2=4", "***", "2.", "3+3=6", "***"}));
}

TEST(Sheet, ClearingTheAreasKeepsTheBlockCount) {
  Sheet sheet;
  sheet.OpenBlock();
  sheet.CloseBlock();
  // Both lists are emptied but the counter stays at 1, so the next block is numbered 2.
  sheet.ClearAreas();
  EXPECT_TRUE(sheet.Exercises.empty());
  EXPECT_TRUE(sheet.Answers.empty());
  sheet.OpenBlock();
  EXPECT_EQ(sheet.Exercises, (Lines{"2."}));
  EXPECT_EQ(sheet.Answers, (Lines{"2."}));
}

TEST(Sheet, OperationTableHasTheFullWidthSignsAndTheirCharacters) {
  for (int op = 0; op < kOperationCount; ++op) {
    // Each sign in the operation table must be the same text as its byte constant. kOperationChar
    // holds the ASCII characters in the same order.
    EXPECT_STREQ(kOperationSign[op], kSignBytes[op]) << op;
  }
  EXPECT_EQ(std::string(kOperationChar, kOperationCount), "+-*/");
  EXPECT_STREQ(kEqualsSign, kEqualsBytes);
  EXPECT_EQ(kMixedOperations, 4);
}

}  // namespace
}  // namespace kestrum
