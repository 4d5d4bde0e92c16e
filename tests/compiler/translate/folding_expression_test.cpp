#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "compiler/support/compile_helpers.h"

namespace kestrum {
namespace {

using testing::CodeOf;

constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

// The code of a whole folded expression: the prologue, one load of a new constant, the return.
constexpr const char* kSingleLoad = "B9 00 00 00 00 BA 00 00 00 00 B8 00 00 00 00 DB 28 C3";

// Compiles a text of constants and returns the folded value, checking that it was folded.
Extended Folded(const char* text) {
  TCompile compiler;
  if (!compiler.SetText(text, "", true)) throw std::runtime_error("error " + std::to_string(compiler.GetError()));
  EXPECT_EQ(compiler.Code.Dump(), kSingleLoad) << text;
  return compiler.Run();
}

TEST(FoldedExpressions, GiveTheirValueAsOneConstant) {
  const std::pair<const char*, Extended> cases[] = {
      {"1/0", kInfinity},        {"(0-1)/0", -kInfinity},
      {"7\\0", kInfinity},       {"7\\2", 3},               {"-7\\2", -3},
      {"7 mod 2", 1},            {"(0-7) mod 2", -1},       {"2^3^2", 64},
      {"2^(-1)", 0.5},           {"0^0", 1},                {"0^0.5", 0},
      {"intpower(2, 2.5)", 4},   {"int(-2.5)", -3},         {"floor(-2.5)", -3},
      {"trunc(-2.5)", -2},       {"round(2.5)", 2},         {"round(3.5)", 4},
      {"round(-2.5)", -2},       {"ceil(2.1)", 3},          {"ceil(-2.5)", -2},
      {"ceil(3e9)", 3e9},        {"int(2.5)", 2},           {"sgn(0)", 0},
      {"not(0)", 1},             {"not(5)", 0},             {"3<5", 1},
      {"and(2,0)", 0},           {"xor(2,0)", 1},           {"rev(0)", kInfinity},
      {"arctanh(1)", kInfinity}, {"sinh(1E-17)", 0},        {"(3)", 3},
      {"arctan2(1, 0)", std::numbers::pi_v<Extended> / 2},
      {"arctan2(0, -1)", std::numbers::pi_v<Extended>},
      {"2*pi*3", 6 * std::numbers::pi_v<Extended>},
      {"max(1,2)+min(3,4)", 5},  {"hypot(3,4)", 5},         {"sqradd(3,4)", 25},
      {"true+false", 1},         {"exp(-1e4932)", 0},       {"1e30 mod 7", 3},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Folded(text), expected) << text;
}

TEST(FoldedExpressions, FailWithErrorTenOutsideTheDomain) {
  const char* cases[] = {
      "1 mod 0",  "(0-8)^(1/3)", "0^(0-1)", "csc(0)",  "ln(0)", "sqrt(-1)", "arcsin(2)",
      "arccosh(0.5)", "1/0-1/0", "x^1e30", "intpower(2, 3e9)", "exp(1e5)", "0/0", "0\\0",
      "(1-1)/(2-2)",
  };
  for (const char* text : cases) {
    TCompile compiler;
    EXPECT_FALSE(compiler.SetText(text, "x", true)) << text;
    EXPECT_EQ(compiler.GetError(), 10) << text;
  }
}

TEST(FoldedExpressions, KeepTheDocumentedCodeShapes) {
  EXPECT_EQ(CodeOf("2*3"), kSingleLoad);
  EXPECT_EQ(CodeOf("x^0"), kSingleLoad);
  // x^1 is x+0: the load of the exponent becomes a load of 0 and the addition takes the peephole.
  EXPECT_EQ(CodeOf("x^1"), CodeOf("x+0"));
  EXPECT_EQ(CodeOf("x^2"), CodeOf("x*x"));
  EXPECT_EQ(CodeOf("x^3"), CodeOf("intpower(x,3)"));
  EXPECT_EQ(CodeOf("(a+b)^2"), CodeOf("intpower(a+b,2)"));
  EXPECT_EQ(CodeOf("x^0.5"), CodeOf("power(x,0.5)"));
  EXPECT_EQ(CodeOf("x^1e10"), CodeOf("power(x,1e10)"));

  TCompile square;
  ASSERT_TRUE(square.SetText("x^2", "", true));
  ASSERT_EQ(square.Code.ParamFixupCount(), 2);
  EXPECT_EQ(square.ParamName(square.Code.ParamFixupSlot(0)), "&X");
  EXPECT_EQ(square.ParamName(square.Code.ParamFixupSlot(1)), "&X");

  // 2 and 3 stay registered although no code loads them.
  TCompile product;
  ASSERT_TRUE(product.SetText("2*3", "", true));
  EXPECT_EQ(product.Params.Count(), 3);
  EXPECT_EQ(product.Params.Value(2), 6);
}

TEST(FoldedExpressions, FoldOnlyWhatIsKnown) {
  // E is a parameter that starts at e: it is loaded, not folded.
  EXPECT_NE(CodeOf("e+1"), kSingleLoad);
  EXPECT_EQ(CodeOf("pi+1"), kSingleLoad);
  // Folding switched off leaves the operation in the code.
  TCompile compiler;
  compiler.SetFoldConstants(false);
  ASSERT_TRUE(compiler.SetText("2*3", "", true));
  EXPECT_NE(compiler.Code.Dump(), kSingleLoad);
  EXPECT_EQ(compiler.Run(), 6);
}

}  // namespace
}  // namespace kestrum
