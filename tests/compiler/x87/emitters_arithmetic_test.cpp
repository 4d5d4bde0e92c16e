/*
 * Compiles expression text over the parameters a, b and c, runs the resulting machine code and
 * checks the result exactly. Evaluate drives the whole path from the text to the call, and CodeOf
 * returns the emitted bytes as spaced hex. The cases cover arithmetic, comparison and logic
 * results, and the byte sequences of a few operations. They also cover faults raised by the
 * running code and the limit on how deeply deferred operands may nest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compiler/x87/fault.h"
#include "compiler/support/compile_helpers.h"

namespace kestrum {
namespace {

using testing::CodeOf;
using testing::Evaluate;
using testing::Values;

// One expression, the values given to its parameters, and the exact result the compiled code must
// return.
struct ValueCase {
  const char* text;
  Values values;
  Extended expected;
};

// Every operand is a parameter, so nothing folds and the emitted sequences run. Each operation
// appears once with a plain parameter on the right (the peephole path) and once with a bracketed
// operation on the right (the pop path).
TEST(ArithmeticCode, ComputesOnBothOperandPaths) {
  const ValueCase cases[] = {
      {"a+b", {{"a", 7}, {"b", 2}}, 9},
      {"a+(b*c)", {{"a", 7}, {"b", 2}, {"c", 1}}, 9},
      {"a-b", {{"a", 7}, {"b", 2}}, 5},
      {"a-(b*c)", {{"a", 7}, {"b", 2}, {"c", 1}}, 5},
      {"a*b", {{"a", 7}, {"b", -2}}, -14},
      {"a*(b+c)", {{"a", 7}, {"b", -2}, {"c", 0}}, -14},
      {"a/b", {{"a", 7}, {"b", 2}}, 3.5},
      {"a/(b*c)", {{"a", 7}, {"b", 2}, {"c", 1}}, 3.5},
      {"a\\b", {{"a", 7}, {"b", 2}}, 3},
      {"a\\b", {{"a", -7}, {"b", 2}}, -3},
      {"a\\(b*c)", {{"a", -7}, {"b", 2}, {"c", 1}}, -3},
      {"a%b", {{"a", 7}, {"b", 2}}, 1},
      {"a%b", {{"a", -7}, {"b", 2}}, -1},
      {"a%b", {{"a", 7}, {"b", -2}}, 1},
      {"a%b", {{"a", 3.5}, {"b", 2}}, 1.5},
      {"a mod (b*c)", {{"a", 3.5}, {"b", 2}, {"c", 1}}, 1.5},
      // One fprem pass left 1e30 mod 3 at 5076944295001325568; 1e30L is 10^30 + 24696061952.
      {"a mod b", {{"a", 1e30L}, {"b", 7}}, 3},
      {"a mod (b*c)", {{"a", -1e30L}, {"b", 7}, {"c", 1}}, -3},
      {"a mod b", {{"a", 0x1p16000L}, {"b", 3}}, 1},
      {"max(a,b)", {{"a", 2}, {"b", 7}}, 7},
      {"max(a,b)", {{"a", 7}, {"b", 2}}, 7},
      {"max(a,b*c)", {{"a", 7}, {"b", 2}, {"c", 1}}, 7},
      {"min(a,b)", {{"a", -8}, {"b", 0.5}}, -8},
      {"min(a,b*c)", {{"a", 8}, {"b", 0.5}, {"c", 1}}, 0.5},
      {"sqradd(a,b)", {{"a", 3}, {"b", 4}}, 25},
      {"hypot(a,b)", {{"a", 3}, {"b", 4}}, 5},
      {"hypot(a,b*c)", {{"a", 3}, {"b", 4}, {"c", 1}}, 5},
      {"a-b-c", {{"a", 10}, {"b", 3}, {"c", 2}}, 5},
      {"a-(b-c)", {{"a", 10}, {"b", 3}, {"c", 2}}, 9},
      {"a+b*c", {{"a", 1}, {"b", 2}, {"c", 3}}, 7},
      {"(a+b)*c", {{"a", 1}, {"b", 2}, {"c", 3}}, 9},
      {"-a+b", {{"a", 1}, {"b", 2}}, 1},
      {"", {}, 0},
      {"   ", {}, 0},
  };
  // Equality is exact, so the result must match to the last bit. With a=-7 and b=2, a\b gives -3
  // and a%b gives -1, so both truncate toward zero.
  for (const ValueCase& c : cases) {
    TCompile compiler;
    EXPECT_EQ(Evaluate(compiler, c.text, "a,b,c", c.values), c.expected) << c.text;
  }
}

// Comparisons and logic give exactly 1 or 0.
TEST(ComparisonCode, GivesExactlyOneOrZero) {
  // not(-0.0) gives 1, so negative zero counts as false, like zero.
  const ValueCase cases[] = {
      {"a<b", {{"a", 2}, {"b", 3}}, 1},       {"a<b", {{"a", 3}, {"b", 3}}, 0},
      {"a<=b", {{"a", 3}, {"b", 3}}, 1},      {"a<=b", {{"a", 4}, {"b", 3}}, 0},
      {"a>b", {{"a", 4}, {"b", 3}}, 1},       {"a>b", {{"a", 3}, {"b", 3}}, 0},
      {"a>=b", {{"a", 3}, {"b", 4}}, 0},      {"a>=b", {{"a", 3}, {"b", 3}}, 1},
      {"a=b", {{"a", 3}, {"b", 3}}, 1},       {"a=b", {{"a", 3}, {"b", 4}}, 0},
      {"a<>b", {{"a", 3}, {"b", 4}}, 1},      {"a<>b", {{"a", 3}, {"b", 3}}, 0},
      {"a<(b*c)", {{"a", 2}, {"b", 3}, {"c", 1}}, 1},
      {"a>=(b*c)", {{"a", 2}, {"b", 3}, {"c", 1}}, 0},
      {"a<b<c", {{"a", 2}, {"b", 1}, {"c", 3}}, 0},  // a<(b<c) is 2 < 1; (a<b)<c would be 1
      {"(a<b)+(b<c)+(c<a)", {{"a", 1}, {"b", 2}, {"c", 3}}, 2},
      {"and(a,b)", {{"a", 0.5}, {"b", 2}}, 1}, {"and(a,b)", {{"a", 0}, {"b", 2}}, 0},
      {"and(a,b)", {{"a", 2}, {"b", 0}}, 0},   {"or(a,b)", {{"a", 0}, {"b", 0}}, 0},
      {"or(a,b)", {{"a", 0}, {"b", -1}}, 1},   {"or(a,b)", {{"a", 3}, {"b", 0}}, 1},
      {"xor(a,b)", {{"a", 0}, {"b", -1}}, 1},  {"xor(a,b)", {{"a", 2}, {"b", 3}}, 0},
      {"xor(a,b)", {{"a", 2}, {"b", 0}}, 1},   {"xor(a,b)", {{"a", 0}, {"b", 0}}, 0},
      {"not(a)", {{"a", 0}}, 1},               {"not(a)", {{"a", -0.25}}, 0},
      {"not(a)", {{"a", -0.0}}, 1},
      {"if(c,a,b)", {{"a", 10}, {"b", 20}, {"c", 1}}, 10},
      {"if(c,a,b)", {{"a", 10}, {"b", 20}, {"c", -2}}, 10},
      {"if(c,a,b)", {{"a", 10}, {"b", 20}, {"c", 0}}, 20},
      {"if(a>b, a-b, b-a)", {{"a", 3}, {"b", 5}}, 2},
      {"(a)and(b)+c", {{"a", 1}, {"b", 1}, {"c", 5}}, 6},
      // and/or/xor bind like powers: tighter than "*", and a comparison takes their result.
      {"(a)and(b)*3", {{"a", 1}, {"b", 1}, {"c", 0}}, 3},
      {"(a)<(b)and(c)", {{"a", 2}, {"b", 3}, {"c", 4}}, 0},
      {"(a)or(b)^c", {{"a", 0}, {"b", 0.5}, {"c", 3}}, 1},
  };
  for (const ValueCase& c : cases) {
    TCompile compiler;
    const Extended result = Evaluate(compiler, c.text, "a,b,c", c.values);
    EXPECT_EQ(result, c.expected) << c.text;
    // The sign bit must also be clear, so a false result must be +0 and never -0.
    EXPECT_FALSE(std::signbit(result)) << c.text;
  }
}

// The a+b bytes are the whole program, 27 bytes in all: two five-byte register loads, two
// seven-byte groups of B8, four address bytes and DB 28, then DE C1 and C3. CodeOf prints every
// address as zeros.
TEST(ArithmeticCode, EmitsTheDocumentedBytes) {
  EXPECT_EQ(CodeOf("a+b"),
            "B9 00 00 00 00 BA 00 00 00 00 B8 00 00 00 00 DB 28 B8 00 00 00 00 DB 28 DE C1 C3");
  const std::string sub = CodeOf("a-b");
  EXPECT_TRUE(sub.ends_with("B8 00 00 00 00 DB 28 DE E9 C3")) << sub;
  // With a bracketed right operand the subtraction ends in DE E1 after the pop sequence, while the
  // plain-parameter path above ends in DE E9.
  const std::string subPop = CodeOf("a-(b*c)");
  EXPECT_TRUE(subPop.ends_with("83 E9 10 DB 29 DE E1 C3")) << subPop;
  // Dividing by the constant 4 must produce the same bytes as multiplying by 0.25, while 4/x must
  // not.
  EXPECT_EQ(CodeOf("x/4"), CodeOf("x*0.25"));
  EXPECT_NE(CodeOf("4/x"), CodeOf("x*0.25"));
}

// A fault during the run surfaces as a FloatingPointFault, and its kind is checked before
// rethrowing. The same compiler must then compute 1/4 normally.
TEST(ArithmeticCode, FaultsReachTheCallerAndTheNextCallWorks) {
  TCompile compiler;
  EXPECT_THROW(
      {
        try {
          Evaluate(compiler, "a/b", "a,b", {{"a", 1}, {"b", 0}});
        } catch (const FloatingPointFault& fault) {
          EXPECT_EQ(fault.Kind(), FaultKind::kDivisionByZero);
          // Rethrowing lets EXPECT_THROW see the exception after the kind check.
          throw;
        }
      },
      FloatingPointFault);
  EXPECT_EQ(Evaluate(compiler, "a/b", "a,b", {{"a", 1}, {"b", 4}}), 0.25);
  // A second compiler repeats the check with a%b, whose zero divisor must fault as well.
  TCompile other;
  EXPECT_THROW(Evaluate(other, "a%b", "a,b", {{"a", 1}, {"b", 0}}), FloatingPointFault);
  EXPECT_EQ(Evaluate(other, "a+b", "a,b", {{"a", 1}, {"b", 4}}), 5);
}

TEST(ArithmeticCode, RejectsWhatWouldOverflowTheOperandStack) {
  // Each "(" defers the addition, so n operands nested this way keep n - 1 values in memory.
  const auto nested = [](int operands) {
    std::string text;
    for (int i = 1; i < operands; ++i) text += "a+(";
    text += "a";
    text.append(static_cast<std::size_t>(operands - 1), ')');
    return text;
  };
  TCompile compiler;
  // 1025 operands, and so 1024 deferred values, still compile and sum to 1025.
  EXPECT_EQ(Evaluate(compiler, nested(1025), "a", {{"a", 1}}), 1025);
  // One more operand makes SetText fail at compile time with error 7 instead of running.
  EXPECT_FALSE(compiler.SetText(nested(1026), "a", true));
  EXPECT_EQ(compiler.GetError(), 7);
}

}  // namespace
}  // namespace kestrum
