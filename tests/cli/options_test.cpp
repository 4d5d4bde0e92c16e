/*
 * Tests ParseCommandLine and CommandLine against a two-option spec table. Each row gives the
 * arguments and either the expected error or the parsed option values and operands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"

namespace kestrum::cli {
namespace {

// The bool tells whether the option takes a value: --params does and --no-comments does not.
constexpr OptionSpec kSpecs[] = {{"--params", true}, {"--no-comments", false}};

struct ParseCase {
  std::vector<std::string_view> args;
  const char* error;  // empty: accepted
  std::string_view params;
  bool noComments;
  std::vector<std::string_view> operands;
};

// Options are read only until the first operand or --; after that every argument is an operand,
// even one that looks like an option. A repeated option keeps its last value, and a lone - is an
// operand.
TEST(ParseCommandLine, TakesOptionsFirstAndOperandsAfter) {
  const ParseCase cases[] = {
      {{"x+1"}, "", "", false, {"x+1"}},
      {{"--params", "x,y", "x+y"}, "", "x,y", false, {"x+y"}},
      {{"--params=x,y", "x+y"}, "", "x,y", false, {"x+y"}},
      {{"--params", "a", "--params", "b", "b"}, "", "b", false, {"b"}},  // the last one counts
      {{"--no-comments", "--", "-x^2"}, "", "", true, {"-x^2"}},
      {{"--", "--params"}, "", "", false, {"--params"}},
      {{"-"}, "", "", false, {"-"}},
      {{"x", "--no-comments"}, "", "", false, {"x", "--no-comments"}},  // options come first
      {{"--params", "--", "x"}, "", "--", false, {"x"}},  // a value is taken as it stands
      {{}, "", "", false, {}},
      {{"-x^2"}, "unknown option -x^2", "", false, {}},
      {{"--param", "x"}, "unknown option --param", "", false, {}},
      {{"--params"}, "option --params needs a value", "", false, {}},
      {{"--no-comments=1", "x"}, "option --no-comments takes no value", "", false, {}},
  };
  for (const ParseCase& c : cases) {
    CommandLine line;
    const std::string error = ParseCommandLine(c.args, kSpecs, line);
    const std::string label = c.args.empty() ? "(none)" : std::string(c.args[0]);
    EXPECT_EQ(error, c.error) << label;
    // After an error the parsed line is not checked.
    if (!error.empty()) continue;
    EXPECT_EQ(line.Value("--params"), c.params) << label;
    EXPECT_EQ(line.Has("--no-comments"), c.noComments) << label;
    EXPECT_EQ(line.operands, c.operands) << label;
  }
}

TEST(CommandLine, ValueFallsBackWhenTheOptionIsMissing) {
  CommandLine line;
  // An option that was never given reports false and yields the fallback value.
  EXPECT_EQ(line.Value("--params", "none"), "none");
  EXPECT_FALSE(line.Has("--params"));
}

}  // namespace
}  // namespace kestrum::cli
