/*
 * Drives the eval, code and tokens commands through RunCommand, using tables of command lines with
 * the exact standard output, standard error and exit status each must give. Evaluation faults exit
 * kExitFault with a fault line, parse errors exit kExitFailure, and bad command lines exit
 * kExitUsage with the usage text. The last test feeds the expression on standard input.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "cli/command.h"
#include "cli/run_command.h"

namespace kestrum::cli {
namespace {

// One row holds a command line, its exit status, and the exact standard output and standard error.
struct EvalCase {
  std::vector<std::string_view> args;
  int status;
  const char* out;
  const char* err;
};

TEST(EvalCommand, PrintsResultsFaultsAndErrors) {
  // Folding changes results: 1/0 prints inf by default but faults under --no-fold. The -- argument
  // ends the options, so -x^2 is read as the expression. A --params slot that gets no value reads
  // as 0.
  const EvalCase cases[] = {
      {{"2*pi*3"}, kExitOk, "18.8495559215387594315\n", ""},
      {{"a/b", "a=1", "b=0"}, kExitFault, "", "fault: division by zero\n"},
      {{"sqrt(a)", "a=-1"}, kExitFault, "", "fault: invalid operation\n"},
      {{"a*a", "a=1e3000"}, kExitFault, "", "fault: overflow\n"},
      {{"--", "-x^2", "x=3"}, kExitOk, "-9\n", ""},
      {{"--no-fold", "1/0"}, kExitFault, "", "fault: division by zero\n"},
      {{"1/0"}, kExitOk, "inf\n", ""},
      {{"(0-1)/0"}, kExitOk, "-inf\n", ""},
      {{"--seed", "0", "rnd(4294967295)"}, kExitOk, "1\n", ""},
      {{"--params", "x,y", "x"}, kExitOk, "0\n", ""},
      {{"e"}, kExitOk, "2.71828182845904523543\n", ""},
      {{"(1"}, kExitFailure, "", "error 8: 语法错误,在 ( ) 处!\n"},
      {{"--params", "a;b", "a"},
       kExitFailure,
       "",
       "error: the parameter list was rejected (expected names separated by commas)\n"},
  };
  for (const EvalCase& c : cases) {
    const Result r = RunCommand(RunEvalCommand, c.args);
    // Failures are labelled with the last argument, which is the expression in most rows.
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_EQ(r.out, c.out) << c.args.back();
    EXPECT_EQ(r.err, c.err) << c.args.back();
  }
}

TEST(EvalCommand, RejectsBadCommandLines) {
  // Each row must exit kExitUsage and put the eval usage text on standard error.
  const std::vector<std::string_view> cases[] = {
      {},
      {"x", "y=1"},          // no slot for y
      {"x", "x"},            // not NAME=VALUE
      {"x", "x=abc"},        // not a number
      {"--seed", "-1", "x"},
      {"--seed", "1.5", "x"},
      {"--bogus", "x"},
  };
  for (const auto& args : cases) {
    const Result r = RunCommand(RunEvalCommand, args);
    EXPECT_EQ(r.status, kExitUsage) << (args.empty() ? "" : args.back());
    EXPECT_NE(r.err.find("usage: kestrum-cli eval"), std::string::npos);
  }
}

// The output is compared byte for byte for two expressions and by its last bytes for two more. For
// --no-fold 2*3 only the length is compared: it must be as long as the a+b code, not the shorter
// folded 2*3 code.
TEST(CodeCommand, PrintsTheCodeWithAddressesAsZero) {
  const std::pair<const char*, const char*> cases[] = {
      {"a+b", "B9 00 00 00 00 BA 00 00 00 00 B8 00 00 00 00 DB 28 B8 00 00 00 00 DB 28 DE C1 C3\n"},
      {"2*3", "B9 00 00 00 00 BA 00 00 00 00 B8 00 00 00 00 DB 28 C3\n"},
  };
  for (const auto& [text, code] : cases) {
    const Result r = RunCommand(RunCodeCommand, {text});
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out, code);
  }
  EXPECT_TRUE(RunCommand(RunCodeCommand, {"a-b"}).out.ends_with("DB 28 DE E9 C3\n"));
  EXPECT_TRUE(RunCommand(RunCodeCommand, {"a-(b*c)"}).out.ends_with("83 E9 10 DB 29 DE E1 C3\n"));
  const Result random = RunCommand(RunCodeCommand, {"rnd(x)"});
  EXPECT_NE(random.out.find("BB 00 00 00 00 69 03 05 84 08 08 FF C0"), std::string::npos)
      << random.out;
  EXPECT_EQ(RunCommand(RunCodeCommand, {"--no-fold", "2*3"}).out.size(),
            std::string("B9 00 00 00 00 BA 00 00 00 00 B8 00 00 00 00 DB 28 B8 00 00 00 00 DB 28 "
                        "DE C9 C3\n").size());
  // A parse error exits kExitFailure, and a command line with no expression exits kExitUsage.
  EXPECT_EQ(RunCommand(RunCodeCommand, {"(1"}).status, kExitFailure);
  EXPECT_EQ(RunCommand(RunCodeCommand, {}).status, kExitUsage);
}

// EXPR "-" takes the text from standard input, less one final line break.
TEST(ExpressionFromStandardInput, ReachesEvalTokensAndCode) {
  // Both LF and CR LF final line breaks are dropped, and text without a final line break is taken
  // whole.
  const struct {
    CommandFunction command;
    std::vector<std::string_view> args;
    const char* input;
    const char* out;
  } cases[] = {
      {RunEvalCommand, {"-", "a=7", "b=2"}, "a/b\n", "3.5\n"},
      {RunEvalCommand, {"--", "-"}, "-(1+2)\r\n", "-3\n"},
      {RunTokensCommand, {"-"}, "x", "&X#######\n0\t&X\t0\t0\t0\n"},
      {RunCodeCommand, {"-"}, "2*3\n",
       "B9 00 00 00 00 BA 00 00 00 00 B8 00 00 00 00 DB 28 C3\n"},
  };
  for (const auto& c : cases) {
    std::istringstream input(c.input);
    // std::cin reads the case text until rdbuf restores the saved buffer, which happens before
    // input is destroyed at the end of the iteration.
    std::streambuf* const saved = std::cin.rdbuf(input.rdbuf());
    const Result r = RunCommand(c.command, c.args);
    std::cin.rdbuf(saved);
    EXPECT_EQ(r.status, kExitOk) << c.input << r.err;
    EXPECT_EQ(r.out, c.out) << c.input;
  }
}

}  // namespace
}  // namespace kestrum::cli
