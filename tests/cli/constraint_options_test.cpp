// The constraint options of kestrum-cli generate, run through the command.
#include "cli/constraint_options.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/generate_command.h"
#include "cli/run_command.h"

namespace kestrum::cli {
namespace {

Result RunGenerate(std::vector<std::string_view> args) {
  return RunCommand(RunGenerateCommand, std::move(args));
}

// The exercise lines between the header and the closing line.
std::vector<std::string> ExerciseLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  // EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in functions
  // returning void. With fewer than two lines the result is empty, so the callers' loops check
  // nothing.
  EXPECT_GE(lines.size(), 2u);
  if (lines.size() < 2) return {};
  return {lines.begin() + 1, lines.end() - 1};
}

// These are the byte sequences the tests below take as the sign between the two numbers of an
// addition and as the end of every exercise line.
constexpr const char* kPlus = "\xEF\xBC\x8B";
constexpr const char* kEquals = "\xEF\xBC\x9D";

// With --distinct, a+b and b+a count as one exercise, so each pair is stored smallest first. All
// 25 exercises must also sum to at most 20, use no zero and carry in no column.
TEST(ConstraintOptions, TheIssuesExampleWrites25DifferentExercisesMeetingAllFourSettings) {
  const Result r = RunGenerate({"--type", "int", "--op", "add", "--min1", "1", "--max1", "20",
                                "--min2", "1", "--max2", "20", "--carry", "none", "--answer-max",
                                "20", "--distinct", "--no-trivial", "--count", "25", "--seed",
                                "3"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = ExerciseLines(r.out);
  ASSERT_EQ(lines.size(), 25u);
  std::set<std::pair<int, int>> seen;
  for (const std::string& line : lines) {
    const std::size_t plus = line.find(kPlus);
    ASSERT_NE(plus, std::string::npos) << line;
    ASSERT_TRUE(line.ends_with(kEquals)) << line;
    const int a = std::stoi(line.substr(0, plus));
    // std::stoi reads the leading digits and stops at the trailing kEquals bytes.
    const int b = std::stoi(line.substr(plus + std::string(kPlus).size()));
    EXPECT_TRUE(seen.insert({std::min(a, b), std::max(a, b)}).second) << line;
    EXPECT_LE(a + b, 20) << line;
    EXPECT_TRUE(a != 0 && b != 0) << line;
    // Below 20 no column carries when the units stay below 10 (a carry out of the units
    // would also be the only one).
    EXPECT_LT(a % 10 + b % 10, 10) << line;
    // The tens must fit as well: 10+10 passes with tens of 1+1, while 7+8 already failed with
    // units of 15.
    EXPECT_LT(a / 10 + b / 10, 10) << line;
  }
}

// Each setting here leaves too few exercises, so generate writes nothing to standard output, exits
// kExitFailure and names the option to relax on one line. Adding 1 to 4 to 1 to 4 reaches only 8,
// so no carry can happen. Two ranges of 1 to 3 give 3×4/2 = 6 unordered pairs against the 100
// asked. The largest difference is 9−1 = 8, below an answer minimum of 9.
TEST(ConstraintOptions, TooFewPossibleWritesNothingAndOneLine) {
  const struct {
    std::vector<std::string_view> args;
    const char* line;
  } cases[] = {
      {{"--type", "int", "--op", "add", "--min1", "1", "--max1", "4", "--min2", "1", "--max2",
        "4", "--carry", "some"},
       "kestrum-cli generate: no exercise is possible: relax --carry\n"},
      {{"--type", "int", "--op", "add", "--min1", "1", "--max1", "3", "--min2", "1", "--max2",
        "3", "--distinct", "--count", "100"},
       "kestrum-cli generate: only 6 exercises possible (100 asked): relax --distinct\n"},
      {{"--type", "int", "--op", "sub", "--min1", "1", "--max1", "9", "--min2", "1", "--max2",
        "9", "--answer-min", "9"},
       "kestrum-cli generate: no exercise is possible: relax --answer-min and --answer-max\n"},
      {{"--type", "frac", "--places1", "1", "--places2", "2", "--like-denominators"},
       "kestrum-cli generate: no exercise is possible: relax --like-denominators\n"},
  };
  for (const auto& c : cases) {
    const Result r = RunGenerate(c.args);
    EXPECT_EQ(r.status, kExitFailure) << c.line;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.line);
  }
}

// This is the boundary of the --distinct case above: when the count equals the six possible pairs,
// generation succeeds and all six lines differ.
TEST(ConstraintOptions, ExactlyAsManyAsExistSucceeds) {
  // 1+1, 2+1, 2+2, 3+1, 3+2, 3+3.
  const Result r = RunGenerate({"--type", "int", "--op", "add", "--min1", "1", "--max1", "3",
                                "--min2", "1", "--max2", "3", "--distinct", "--count", "6"});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  const std::vector<std::string> lines = ExerciseLines(r.out);
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 6u);
}

TEST(ConstraintOptions, RemainderNoneIsTheDefaultExactDivisionAndAnyIsNoExactDivision) {
  const std::vector<std::string_view> base = {"--type", "int", "--op", "div", "--seed", "4"};
  // Each run appends to a copy of base, so every run shares type, op and seed 4 and differs only
  // in the added options.
  auto with = [&](std::vector<std::string_view> more) {
    std::vector<std::string_view> args = base;
    args.insert(args.end(), more.begin(), more.end());
    return RunGenerate(args);
  };
  // With the same seed, --remainder any and --no-exact-division choose the same exercises byte for
  // byte.
  EXPECT_EQ(with({"--remainder", "any"}).out, with({"--no-exact-division"}).out);
  // With --answers, --remainder some puts the remainder text ……余数 on every line, and --remainder
  // none keeps it off every line.
  const Result some = with({"--remainder", "some", "--answers"});
  ASSERT_EQ(some.status, kExitOk);
  for (const std::string& line : ExerciseLines(some.out)) {
    EXPECT_NE(line.find("……余数"), std::string::npos) << line;
  }
  const Result none = with({"--remainder", "none", "--answers"});
  ASSERT_EQ(none.status, kExitOk);
  for (const std::string& line : ExerciseLines(none.out)) {
    EXPECT_EQ(line.find("……余数"), std::string::npos) << line;
  }
}

// Options that do not apply to the chosen type or operation, bad values and conflicting options
// each give kExitUsage. Only the start of standard error is compared, so more text may follow the
// problem line.
TEST(ConstraintOptions, MisplacedOrMalformedOptionsAreUsageErrors) {
  const struct {
    std::vector<std::string_view> args;
    const char* problem;
  } cases[] = {
      {{"--type", "dec", "--carry", "none"}, "--carry does not apply to these exercises"},
      {{"--type", "int", "--op", "mul", "--borrow", "none"},
       "--borrow does not apply to these exercises"},
      {{"--type", "frac", "--answer-max", "3"}, "--answer-max does not apply to these exercises"},
      {{"--type", "int", "--proper"}, "--proper does not apply to these exercises"},
      {{"--type", "int", "--carry", "often"}, "--carry must be any, none or some"},
      {{"--type", "int", "--answer-min", "x"},
       "--answer-min must be a whole number from 0 to 999999999999"},
      {{"--type", "int", "--answer-min", "5", "--answer-max", "4"},
       "--answer-min must not be above --answer-max"},
      {{"--type", "int", "--op", "div", "--remainder", "none", "--no-exact-division"},
       "--remainder none asks for the exact division that --no-exact-division turns off"},
  };
  for (const auto& c : cases) {
    const Result r = RunGenerate(c.args);
    EXPECT_EQ(r.status, kExitUsage) << c.problem;
    EXPECT_TRUE(r.err.starts_with(std::string("kestrum-cli generate: ") + c.problem + "\n"))
        << r.err;
  }
}

TEST(ConstraintOptions, ACarryRuleInAMixedBlockIsAccepted) {
  // --carry is accepted for a mixed integer block, although it is refused for --type dec above.
  const Result r = RunGenerate({"--type", "int", "--op", "mix", "--carry", "none", "--seed", "1"});
  EXPECT_EQ(r.status, kExitOk) << r.err;
}

}  // namespace
}  // namespace kestrum::cli
