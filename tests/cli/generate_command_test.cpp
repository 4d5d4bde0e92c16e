#include "cli/generate_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cli/run_command.h"

namespace kestrum::cli {
namespace {

Result RunGenerate(std::vector<std::string_view> args) {
  return RunCommand(RunGenerateCommand, std::move(args));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(GenerateCommand, WritesOneBlockOfDecimalExercisesByDefault) {
  const Result r = RunGenerate({});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines.front(), "1.");
  EXPECT_EQ(lines.back(), "***");
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    // "7.25＋0.6＝": two places, a plus sign, one place, the full-width equals sign.
    const std::string& line = lines[i];
    EXPECT_TRUE(line.ends_with("\xEF\xBC\x9D")) << line;
    EXPECT_EQ(line.find("\xEF\xBC\x8B"), line.find('.') + 3) << line;
  }
}

TEST(GenerateCommand, ASeedRepeatsTheBlockAndAnswersFollowTheirExercises) {
  const std::vector<std::string_view> options = {"--type", "int",   "--op",    "div",
                                                 "--seed", "12345", "--count", "10"};
  std::vector<std::string_view> withAnswers = options;
  withAnswers.push_back("--answers");
  const Result exercises = RunGenerate(options);
  const Result again = RunGenerate(options);
  const Result answers = RunGenerate(withAnswers);
  EXPECT_EQ(exercises.status, kExitOk);
  EXPECT_EQ(answers.status, kExitOk);
  EXPECT_EQ(exercises.out, again.out);
  const std::vector<std::string> exerciseLines = Lines(exercises.out);
  const std::vector<std::string> answerLines = Lines(answers.out);
  ASSERT_EQ(exerciseLines.size(), 12u);
  ASSERT_EQ(answerLines.size(), 12u);
  for (std::size_t i = 1; i + 1 < exerciseLines.size(); ++i) {
    EXPECT_TRUE(answerLines[i].starts_with(exerciseLines[i])) << answerLines[i];
    // Exact division by default, with two answer places.
    EXPECT_TRUE(answerLines[i].ends_with(".00")) << answerLines[i];
  }
}

TEST(GenerateCommand, OptionsReachTheGenerator) {
  const Result r =
      RunGenerate({"--type=frac", "--op=sub", "--min1=5", "--max1=6", "--min2", "5", "--max2", "6",
                   "--places1", "1", "--places2", "1", "--count", "3", "--answers", "--seed", "1"});
  EXPECT_EQ(r.status, kExitOk);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 1; i < 4; ++i) {
    // Both whole parts are 5, and a difference has two decimals.
    EXPECT_TRUE(lines[i].starts_with("(5+")) << lines[i];
    EXPECT_NE(lines[i].find("\xEF\xBC\x8D(5+"), std::string::npos) << lines[i];
  }
  const Result integers =
      RunGenerate({"--type", "int", "--op", "div", "--no-exact-division", "--answer-places", "0",
                   "--min1", "17", "--max1", "17", "--min2", "5", "--max2", "5", "--count", "1"});
  // A range of one value is no range.
  EXPECT_EQ(integers.status, kExitUsage);
  const Result seventeen = RunGenerate({"--type",
                                        "int",
                                        "--op",
                                        "div",
                                        "--no-exact-division",
                                        "--answer-places",
                                        "0",
                                        "--min1",
                                        "16",
                                        "--max1",
                                        "17",
                                        "--min2",
                                        "4",
                                        "--max2",
                                        "5",
                                        "--count",
                                        "0",
                                        "--answers",
                                        "--seed",
                                        "3"});
  EXPECT_EQ(seventeen.status, kExitOk);
  EXPECT_NE(seventeen.out.find("17÷5＝3……余数2 = 3\n"), std::string::npos);
  EXPECT_EQ(Lines(seventeen.out).size(), 1002u);
}

TEST(GenerateCommand, RejectsBadCommandLinesWithUsage) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"--type", "hex"},
      {"--op", "pow"},
      {"--min1", "-1"},
      {"--max1", "0"},
      {"--max2", "1000000"},
      {"--places1", "7"},
      {"--answer-places", "6"},
      {"--count", "101"},
      {"--count", "x"},
      {"--count", "5x"},
      {"--seed", "-1"},
      {"--min1", "10"},
      {"--type", "frac", "--places2", "0"},
      {"extra"},
      {"--", "extra"},
      {"--bogus"},
      {"--count"},
      {"--answers=yes"},
  };
  for (const auto& args : cases) {
    const Result r = RunGenerate(args);
    EXPECT_EQ(r.status, kExitUsage) << args.front();
    EXPECT_NE(r.err.find("usage: kestrum-cli generate"), std::string::npos) << args.front();
    EXPECT_EQ(r.out, "") << args.front();
  }
}

TEST(GenerateCommand, ExplainsItself) {
  const Result r = RunGenerate({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_NE(r.out.find("usage: kestrum-cli generate"), std::string::npos);
  EXPECT_NE(r.out.find("--no-exact-division"), std::string::npos);
}

}  // namespace
}  // namespace kestrum::cli
