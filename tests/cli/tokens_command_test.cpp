/*
 * Tests the tokens command, which compiles one expression and prints its token text, closed by
 * "#######", followed by one table line per entry: index, name, offset, constant flag and value.
 * Compiler errors go to stderr as "error N: message" with failure status, and malformed command
 * lines get the usage text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/run_command.h"

namespace kestrum::cli {
namespace {

Result RunTokens(std::vector<std::string_view> args) { return RunCommand(RunTokensCommand, args); }

TEST(TokensCommand, PrintsTokenTextAndParameterTable) {
  // Table offsets step by 16, so entries sit at 0, 16, 32 and 48. In these outputs each literal
  // becomes an entry named TCMSYS_CONST_ plus its index, with flag 1, and variables hold 0.
  const Result r = RunTokens({"sin(x)+2*max(y,1)"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out,
            "@SIN&X@)@ADD&TCMSYS_CONST_1@MUL@BRACKET@BRACKET&Y@)@MAX@BRACKET&TCMSYS_CONST_3@)@)"
            "#######\n"
            "0\t&X\t0\t0\t0\n"
            "1\t&TCMSYS_CONST_1\t16\t1\t2\n"
            "2\t&Y\t32\t0\t0\n"
            "3\t&TCMSYS_CONST_3\t48\t1\t1\n");
  EXPECT_EQ(r.err, "");
}

TEST(TokensCommand, PrintsValuesWithTwentyOneDigits) {
  // pi, e and 0.1 rounded to the 64-bit significand, written to 21 significant digits.
  const Result r = RunTokens({"--params", "pi,e", "pi*e*0.1"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out,
            "&PI@MUL&E@MUL&TCMSYS_CONST_2#######\n"
            "0\t&PI\t0\t1\t3.14159265358979323851\n"
            "1\t&E\t16\t0\t2.71828182845904523543\n"
            "2\t&TCMSYS_CONST_2\t32\t1\t0.100000000000000000001\n");
}

TEST(TokensCommand, TakesAnExpressionStartingWithMinusAfterDoubleDash) {
  // "--" is needed because a leading '-' would otherwise be read as an option; "-x^2" alone is a
  // usage error. The leading minus is written as constant 0 minus x^2.
  const Result r = RunTokens({"--", "-x^2"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "&TCMSYS_CONST_0@SUB&X@POWER&TCMSYS_CONST_2#######");
}

// Braces are taken as comments unless --no-comments is given, in which case "{" is an unknown
// character and the command fails with error 15.
TEST(TokensCommand, HonoursNoComments) {
  EXPECT_EQ(RunTokens({"1 {c} + 2"}).status, kExitOk);
  const Result r = RunTokens({"--no-comments", "1 {c} + 2"});
  EXPECT_EQ(r.status, kExitFailure);
  EXPECT_EQ(r.err, "error 15: 语法错误,有不识别的字符!\n");
  EXPECT_EQ(r.out, "");
}

TEST(TokensCommand, ReportsCompilerErrorsWithCodeAndMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"(1", "error 8: 语法错误,在 ( ) 处!\n"},
      {"1 /* open", "error 16: 注释符号不匹配!  { } 或 /*  */\n"},
      {"if(a,b)", "error 18: If函数书写格式错误!\n"},
      {"(1,2)", "error 11: 函数书写格式错误!\n"},
  };
  for (const auto& [expression, message] : cases) {
    const Result r = RunTokens({expression});
    EXPECT_EQ(r.status, kExitFailure) << expression;
    EXPECT_EQ(r.err, message) << expression;
  }
}

TEST(TokensCommand, ReportsARejectedParameterList) {
  // Parameters given with ";" instead of "," make the command fail before anything is printed.
  const Result r = RunTokens({"--params", "a;b", "a"});
  EXPECT_EQ(r.status, kExitFailure);
  EXPECT_NE(r.err.find("parameter list was rejected"), std::string::npos);
  EXPECT_EQ(r.out, "");
}

TEST(TokensCommand, RejectsBadCommandLinesWithUsage) {
  // No expression, a leading '-' without "--", --params with no value, an unknown option and two
  // expressions, even after "--", are all usage errors.
  const std::vector<std::vector<std::string_view>> cases = {
      {}, {"-x^2"}, {"--params"}, {"--bogus", "x"}, {"x", "y"}, {"--", "x", "y"},
  };
  for (const auto& args : cases) {
    const Result r = RunTokens(args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find("usage: kestrum-cli tokens"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
}

TEST(TokensCommand, ExplainsItself) {
  const Result r = RunTokens({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_NE(r.out.find("usage: kestrum-cli tokens"), std::string::npos);
  EXPECT_NE(r.out.find("--no-comments"), std::string::npos);
}

}  // namespace
}  // namespace kestrum::cli
