/*
 * Tests the solve command, which reads a sheet file in UTF-8 or GBK and prints each line with its
 * computed answer in UTF-8. The tests fix how answers are rounded and laid out, what happens to
 * lines that cannot be computed and to unreadable files, and how bad arguments are rejected.
 */
#include "cli/solve_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/sheet_file_test.h"

namespace kestrum::cli {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result RunSolve(std::vector<std::string_view> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunSolveCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// SheetFile always writes the fixture folder's sheet.txt, so a second call replaces the first
// file.
class SolveCommand : public SheetFileTest {};

// 5.05÷0.4 = 12.625 becomes 12.63, and 1÷8 = 0.125 becomes 0.13; a division of whole numbers shows
// quotient and remainder, then the rounded decimal in parentheses. At 0 places, 10÷4 = 2.5 becomes
// 3.
TEST_F(SolveCommand, TiesRoundHalfAwayFromZero) {
  const std::string file = SheetFile("5.05÷0.4＝\n1÷8＝\n");
  const Result two = RunSolve({"--places", "2", file});
  EXPECT_EQ(two.status, kExitOk);
  EXPECT_EQ(two.out, "5.05÷0.4 = 12.63\n1÷8 = 0……余数1  (0.13)\n");
  const Result none = RunSolve({"--places", "0", SheetFile("10÷4＝\n")});
  EXPECT_EQ(none.out, "10÷4 = 2……余数2  (3)\n");
}

TEST_F(SolveCommand, SolvesAGbkSheetAndPrintsUtf8) {
  // "1." / "17÷5＝" / "***" in GBK with CR LF.
  const std::string file = SheetFile(
      "1.\r\n17\xA1\xC2"
      "5\xA3\xBD\r\n***\r\n");
  const Result r = RunSolve({"--places", "3", file});
  EXPECT_EQ(r.status, kExitOk);
  // CR LF line ends are dropped, and lines without an exercise, such as "1." and "***", are copied
  // unchanged.
  EXPECT_EQ(r.out, "1.\n17÷5 = 3……余数2  (3.400)\n***\n");
  EXPECT_EQ(r.err, "");
}

// The leading UTF-8 byte order mark is not echoed. ASCII "+" and "=" are accepted and the line is
// kept as written, followed by one space and the answer.
TEST_F(SolveCommand, SolvesAUtf8SheetWithTwoPlacesByDefault) {
  const std::string file = SheetFile(
      "\xEF\xBB\xBF"
      "37×5＝\n12+5=\n");
  const Result r = RunSolve({file});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, "37×5 = 185.00\n12+5= 17.00\n");
}

// A line that fails is marked and the rest are still solved; the status becomes a failure and
// stderr gives the count and the first failing line, counted from 1.
TEST_F(SolveCommand, MarksLinesThatCannotBeComputedAndFails) {
  const std::string file = SheetFile("5÷x＝\n2×3＝\n");
  const Result r = RunSolve({"--places=0", file});
  EXPECT_EQ(r.status, kExitFailure);
  EXPECT_EQ(r.out, "5÷x = 计算出错\n2×3 = 6\n");
  EXPECT_EQ(r.err,
            "kestrum-cli solve: 1 line(s) could not be computed; the first is line 1: 除数为零\n");
}

// The offset counts from 0: "1+1=" fills bytes 0 to 3, so the bad byte is byte 4.
TEST_F(SolveCommand, RejectsInputThatIsNeitherUtf8NorGbk) {
  const Result r = RunSolve({SheetFile("1+1=\xFF\n")});
  EXPECT_EQ(r.status, kExitFailure);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "kestrum-cli solve: " + (folder_ / "sheet.txt").string() +
                       ": neither UTF-8 nor GBK text (byte 4)\n");
}

TEST_F(SolveCommand, ReportsAFileThatCannotBeOpened) {
  const Result r = RunSolve({(folder_ / "missing.txt").string()});
  EXPECT_EQ(r.status, kExitFailure);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "kestrum-cli solve: " + (folder_ / "missing.txt").string() +
                       ": No such file or directory\n");
}

// A value that is not a number, a negative or too large value, a missing value, a second file and
// an unknown option all end in usage text with nothing on stdout.
TEST(SolveCommandLine, RejectsWrongArguments) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"--places", "abc", "x"},
      {"--places", "-1", "x"},
      {"--places=19", "x"},
      {"--places"},
      {"a", "b"},
      {"--unknown"},
  };
  for (const auto& args : cases) {
    const Result r = RunSolve(args);
    EXPECT_EQ(r.status, kExitUsage) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_NE(r.err.find("usage: kestrum-cli solve"), std::string::npos) << args[0];
  }
}

TEST(SolveCommandLine, ExplainsItself) {
  const Result r = RunSolve({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_TRUE(r.out.starts_with("usage: kestrum-cli solve [--places P] [--] [FILE|-]\n"));
}

}  // namespace
}  // namespace kestrum::cli
