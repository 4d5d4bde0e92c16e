// Every limit of the compiler, tested at the limit and one step past it: what is inside compiles
// and runs, what is past it fails with its error code or faults, and nothing crashes or runs
// without end. The operand stack's 1024 slots are tested with the arithmetic code
// (x87/emitters_arithmetic_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "compiler/support/compile_helpers.h"
#include "compiler/x87/fault.h"

namespace kestrum {
namespace {

using testing::Evaluate;

std::string Repeated(std::string_view part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text.append(part);
  return text;
}

// `levels` integrals, each in the body of the one before: levels 0 to levels - 1.
std::string NestedIntegrals(int levels) {
  std::string text = Repeated("ff(0,1,x,1,", static_cast<std::size_t>(levels));
  text += "x";
  text.append(static_cast<std::size_t>(levels), ')');
  return text;
}

// `part` repeated to fill kMaxTextLength bytes, its last character (an operator) and the rest
// made blanks.
std::string FilledToTheLimit(std::string_view part) {
  std::string text = Repeated(part, kMaxTextLength / part.size());
  text.back() = ' ';
  text.resize(kMaxTextLength, ' ');
  return text;
}

// `open` and `close` around `inner` as often as kMaxTextLength bytes allow.
std::string NestedToTheLimit(std::string_view open, std::string_view inner,
                             std::string_view close) {
  const std::size_t depth = (kMaxTextLength - inner.size()) / (open.size() + close.size());
  return Repeated(open, depth) + std::string(inner) + Repeated(close, depth);
}

TEST(Limits, TextLengthUpTo1MiB) {
  // " 1+1+...+1": 2^19 ones in exactly kMaxTextLength bytes.
  const std::string atLimit = " 1" + Repeated("+1", kMaxTextLength / 2 - 1);
  ASSERT_EQ(atLimit.size(), kMaxTextLength);
  TCompile compiler;
  EXPECT_EQ(Evaluate(compiler, atLimit, "", {}), static_cast<Extended>(kMaxTextLength / 2));
  EXPECT_FALSE(compiler.SetText(atLimit + " ", "", true));
  EXPECT_EQ(compiler.GetError(), kErrExpression);

  // One byte more fails at once, whatever it holds.
  for (const char* part : {"1+", "ff(0,1,x,x)+", "(", "max(1,2)+"}) {
    const std::string text = FilledToTheLimit(part) + " ";
    EXPECT_FALSE(compiler.SetText(text, "", true)) << part;
    EXPECT_EQ(compiler.GetError(), kErrExpression) << part;
  }
}

// Texts whose pre-processing and name lookups once cost the square of their length compile at the
// limit: integrals, IF calls and argument lists side by side, each once rewritten by a rescan of
// the whole text, and a long sum of names and constants. (Calls nested deeply are rewritten in
// call_rewriting_test.cpp.)
TEST(Limits, TheCostliestTextsCompileAtTheLimit) {
  for (const char* part : {"ff(0,1,x,1)+", "if(x,1,2)+", "1+x+", "max(1,2)+"}) {
    TCompile compiler;
    EXPECT_TRUE(compiler.SetText(FilledToTheLimit(part), "", true))
        << part << " error " << compiler.GetError();
  }
}

TEST(Limits, ParameterListUpTo1MiB) {
  // "a0,a1,...": names of three or more characters with their commas, padded with blanks.
  std::string list;
  for (int i = 0; list.size() + 8 < kMaxTextLength; ++i)
    list.append("a").append(std::to_string(i)).append(",");
  list.resize(kMaxTextLength, ' ');
  TCompile compiler;
  EXPECT_TRUE(compiler.SetText("a1+a2", list, true));
  EXPECT_NE(compiler.GetParamAddress("a1"), nullptr);
  EXPECT_FALSE(compiler.SetText("a1+a2", list + " ", true));
  EXPECT_EQ(compiler.GetError(), kErrNone);
  EXPECT_EQ(compiler.Params.Count(), 0);
}

TEST(Limits, BracketNestingNeedsNoMachineStack) {
  // As deep as the text allows: 2^19 - 1 brackets around one operand, and functions nested 3000
  // deep.
  const std::string brackets = NestedToTheLimit("(", "7", ")");
  TCompile compiler;
  EXPECT_EQ(Evaluate(compiler, brackets, "", {}), 7);
  const std::string functions = Repeated("abs(", 3000) + "x" + std::string(3000, ')');
  EXPECT_EQ(Evaluate(compiler, functions, "x", {{"x", -2}}), 2);
  // One more pair is past the length limit.
  EXPECT_FALSE(compiler.SetText("(" + brackets + ")", "", true));
  EXPECT_EQ(compiler.GetError(), kErrExpression);
}

TEST(Limits, IntegralsNest128LevelsDeep) {
  // Levels 0 to 127 have frames in the scratch area; level 128 would not.
  TCompile compiler;
  EXPECT_EQ(Evaluate(compiler, NestedIntegrals(kMaxIntegralLevel + 1), "", {}), 0.5);
  EXPECT_FALSE(compiler.SetText(NestedIntegrals(kMaxIntegralLevel + 2), "", true));
  EXPECT_EQ(compiler.GetError(), kErrIntegralFormat);
}

TEST(Limits, ConstantStepCountUpToTenMillion) {
  TCompile compiler;
  EXPECT_TRUE(compiler.SetText("ff(0,1,x,1e7,x)", "", true));
  EXPECT_TRUE(compiler.SetText("ff(0,1,x,-1e7,x)", "", true));
  for (const char* text : {"ff(0,1,x,10000001,x)", "ff(0,1,x,-10000001,x)", "ff(0,1,x,1/0,x)"}) {
    EXPECT_FALSE(compiler.SetText(text, "", true)) << text;
    EXPECT_EQ(compiler.GetError(), kErrIntegralFormat) << text;
  }
}

// Step counts known only at run time are bounded by the time one call may take: past it the
// loops end with an invalid operation. None of these could finish: they run 10^12 or more steps.
TEST(Limits, ComputedStepCountsEndWithAFault) {
  const char* const texts[] = {
      "ff(0,1,x,n,x)",
      "ff(0,1,x,n*n,x)",
      "ff(0,1,x,n,ff(0,1,y,n,x*y))",
      // Infinite operands make every instruction a hundred times slower.
      "ff(0,1,x,n,ff(0,1,y,n,x*(1/0)+y*(1/0)))",
  };
  for (const char* text : texts) {
    TCompile compiler;
    EXPECT_THROW(Evaluate(compiler, text, "n", {{"n", 1e12}}), FloatingPointFault) << text;
    // With a few steps the same code computes.
    testing::SetParam(compiler, "n", 4);
    EXPECT_NO_THROW(compiler.Run()) << text;
  }
}

}  // namespace
}  // namespace kestrum
