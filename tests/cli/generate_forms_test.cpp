// kestrum-cli generate with longer exercises, brackets and blanks.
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

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  // Each search starts one byte past the last match, so overlapping matches are counted too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

int Signs(const std::string& line) {
  // Counts the four operator signs as they are written in exercises.
  return Count(line, "＋") + Count(line, "－") + Count(line, "×") + Count(line, "÷");
}

// Twenty three-term mixed exercises with brackets and answers give 22 lines. Each exercise, the
// text before the first ＝, has two signs and one pair of brackets.
TEST(GenerateForms, ThreeTermsWithBracketsAndTheirAnswers) {
  const Result r = RunGenerate({"--type", "int", "--op", "mix", "--terms", "3", "--brackets",
                                "--count", "20", "--seed", "5", "--answers"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 22u);
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::size_t equals = lines[i].find("＝");
    ASSERT_NE(equals, std::string::npos);
    const std::string exercise = lines[i].substr(0, equals);
    const std::string answer = lines[i].substr(equals + std::string("＝").size());
    EXPECT_EQ(Signs(exercise), 2);
    EXPECT_EQ(Count(exercise, "（"), 1);
    EXPECT_EQ(Count(exercise, "）"), 1);
    // Every division is exact, so every answer is a whole number of at least 0.
    EXPECT_FALSE(answer.empty());
    EXPECT_EQ(answer.find_first_not_of("0123456789"), std::string::npos);
  }
}

// At the same seed, --terms 2 writes the same bytes as leaving --terms out, for every type.
TEST(GenerateForms, TwoTermsAreTheDefaultByteForByte) {
  for (const char* type : {"int", "dec", "frac"}) {
    SCOPED_TRACE(type);
    const Result plain = RunGenerate({"--type", type, "--op", "mix", "--seed", "7", "--answers"});
    const Result two = RunGenerate(
        {"--type", type, "--op", "mix", "--seed", "7", "--answers", "--terms", "2"});
    EXPECT_EQ(plain.status, kExitOk);
    EXPECT_EQ(two.out, plain.out);
  }
}

// With --blank, each exercise line holds one blank and one sign. The key line at the same index
// holds no blank.
TEST(GenerateForms, BlanksAndTheirAnswers) {
  const Result exercises = RunGenerate({"--type", "int", "--op", "mix", "--blank", "--seed", "3"});
  const Result answers =
      RunGenerate({"--type", "int", "--op", "mix", "--blank", "--seed", "3", "--answers"});
  EXPECT_EQ(exercises.status, kExitOk);
  const std::vector<std::string> shown = Lines(exercises.out);
  const std::vector<std::string> keyed = Lines(answers.out);
  ASSERT_EQ(shown.size(), 27u);
  ASSERT_EQ(keyed.size(), shown.size());
  for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
    SCOPED_TRACE(shown[i]);
    EXPECT_EQ(Count(shown[i], "（  ）"), 1);
    EXPECT_EQ(Count(keyed[i], "（  ）"), 0);
    EXPECT_EQ(Signs(shown[i]), 1);
  }
}

// Longer exercises are not counted by the spaces of two-term ones: with 不重复 and two values a
// term there are 3 two-term additions but 2 × 2 × 2 three-term ones, all written.
TEST(GenerateForms, DistinctLongerExercisesAreNotCountedAsPairs) {
  const Result r = RunGenerate({"--type", "int", "--op", "add", "--max1", "2", "--max2", "2",
                                "--terms", "3", "--distinct", "--count", "8", "--seed", "1"});
  EXPECT_EQ(r.status, kExitOk);
  const std::vector<std::string> lines = Lines(r.out);
  // There are eight lines between the header and the closing line, and all of them differ.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(std::set<std::string>(lines.begin() + 1, lines.end() - 1).size(), 8u);
}

// Each row is refused with kExitUsage, the usage text on standard error and nothing on standard
// output. The rows are a --terms of 1 or 5, three fraction terms, --brackets with the default two
// terms or with three additions, and --blank with three terms or with fractions.
TEST(GenerateForms, RejectsFormsThatDoNotFit) {
  const std::vector<std::vector<std::string_view>> rows = {
      {"--terms", "5"},
      {"--terms", "1"},
      {"--type", "frac", "--terms", "3"},
      {"--brackets"},
      {"--type", "int", "--op", "add", "--terms", "3", "--brackets"},
      {"--terms", "3", "--blank"},
      {"--type", "frac", "--blank"},
  };
  for (const auto& row : rows) {
    // Labels a failure with the whole row.
    SCOPED_TRACE(testing::PrintToString(row));
    const Result r = RunGenerate(row);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace kestrum::cli
