/*
 * Runs the check command on sheet files from the SheetFileTest fixture and compares exit status,
 * standard output and standard error with fixed text. The marked sheet keeps its header and
 * closing lines, adds a mark after each exercise and puts a summary line before the closing line.
 */
#include "cli/check_command.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/command.h"
#include "cli/run_command.h"
#include "cli/sheet_file_test.h"

namespace kestrum::cli {
namespace {

class CheckCommand : public SheetFileTest {};

TEST_F(CheckCommand, MarksAUtf8SheetAndScoresIt) {
  // One of the four exercises is wrong (3*4 is 12), so the summary holds 4, 3 and 75, that is 3 of
  // 4 out of 100, and the exit is kExitSomeWrong.
  const std::string file =
      SheetFile("1.\n12+5=17\n3*4=11\n10÷3＝3.33\n(1+1/2)＋(3/4)＝2又1/4\n***\n");
  const Result r = RunCommand(RunCheckCommand, {"--places", "2", file});
  EXPECT_EQ(r.status, kExitSomeWrong);
  EXPECT_EQ(r.out,
            "1.\n12+5=17  √\n3*4=11  错（应为 12）\n10÷3＝3.33  √\n"
            "(1+1/2)＋(3/4)＝2又1/4  √\n共 4 题，答对 3 题，得分 75\n***\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(CheckCommand, ReadsGbkAndExitsZeroWhenAllAreRight) {
  // "1." / "17÷5＝3余2" / "***" in GBK with CR LF.
  const std::string file = SheetFile(
      "1.\r\n17\xA1\xC2"
      "5\xA3\xBD"
      "3\xD3\xE0"
      "2\r\n***\r\n");
  // GBK input with CR LF comes out as UTF-8 with LF only.
  const Result r = RunCommand(RunCheckCommand, {file});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, "1.\n17÷5＝3余2  √\n共 1 题，答对 1 题，得分 100\n***\n");
}

TEST_F(CheckCommand, AMissingAnswerExitsOne) {
  // An exercise with nothing after the sign counts as unanswered and scores 0 of 1.
  const Result r = RunCommand(RunCheckCommand, {SheetFile("12+5=\n")});
  EXPECT_EQ(r.status, kExitSomeWrong);
  EXPECT_EQ(r.out, "12+5=  未答（应为 17）\n共 1 题，答对 0 题，得分 0\n");
}

TEST_F(CheckCommand, ErrorsAndUsage) {
  // A missing file or bytes the command rejects give kExitFailure. No operand, two operands, a
  // --places of 19 or a --places that is not a number give kExitUsage.
  EXPECT_EQ(RunCommand(RunCheckCommand, {(folder_ / "absent.txt").string()}).status, kExitFailure);
  EXPECT_EQ(RunCommand(RunCheckCommand, {SheetFile("\xFF\xFF\n")}).status, kExitFailure);
  EXPECT_EQ(RunCommand(RunCheckCommand, {}).status, kExitUsage);
  EXPECT_EQ(RunCommand(RunCheckCommand, {"a", "b"}).status, kExitUsage);
  EXPECT_EQ(RunCommand(RunCheckCommand, {"--places", "19", SheetFile("1=1\n")}).status, kExitUsage);
  EXPECT_EQ(RunCommand(RunCheckCommand, {"--places", "x", SheetFile("1=1\n")}).status, kExitUsage);
  const Result help = RunCommand(RunCheckCommand, {"--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_NE(help.out.find("usage: kestrum-cli check"), std::string::npos);
}

}  // namespace
}  // namespace kestrum::cli
