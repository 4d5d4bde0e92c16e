/*
 * Checks compiled power, random and integral expressions by evaluating them through TCompile. It
 * covers the exponent operators and intpower, faults outside their domain, the congruential random
 * sequence, and the midpoint-rule integral ff, including its emitted bytes and its limits on work.
 * Each case builds its own compiler object. Several tests then evaluate a second expression on the
 * same object, so a fault or a loop must leave that object usable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "compiler/x87/fault.h"
#include "compiler/support/compile_helpers.h"

namespace kestrum {
namespace {

using testing::Evaluate;

// text is the expression, and a and b are its parameter values; the fault table leaves expected at
// 0 and never reads it.
struct PowerCase {
  const char* text;
  Extended a;
  Extended b;
  Extended expected;
};

// The table pins grouping and rounding. With a=2 and b=3, a^b^2 gives (2^3)^2 = 64, not 2^9 = 512,
// so ^ groups to the left. intpower rounds its exponent to the nearest integer with ties to even:
// 3.7 becomes 4 and gives 81, 2.5 becomes 2 and gives 2.25, and 0.5 becomes 0 and gives 1.
TEST(PowerCode, ComputesThePowerTable) {
  const PowerCase cases[] = {
      {"a^b", 0, 5, 0},         {"a^b", 0, 0, 1},       {"a^b", -3, 0, 1},
      {"a^b", 2, 7, 128},       {"a^b", -2, 3, -8},     {"a^b", -1.5, 2, 2.25},
      {"a^b", -2, -3, -0.125},  {"a^b", 4, 0.5, 2},     {"a**b", 2, 10, 1024},
      {"power(a,b)", 3, 2, 9},  {"a^b^2", 2, 3, 64},   {"a^b^a", 2, 3, 64},
      {"intpower(a,b)", 2, -3, 0.125}, {"intpower(a,b)", 3, 3.7, 81},
      {"intpower(a,b)", 1.5, 2.5, 2.25}, {"intpower(a,b)", -8, 0.5, 1},
      {"intpower(a,b)", 0, 0, 1}, {"intpower(a,b*1)", 2, 10, 1024},
      {"(a+b)^2", 1, 2, 9},     {"(a+b)^0", 1, 2, 1},   {"a^3", 2, 0, 8},
      {"a^(0-1)", 4, 0, 0.25},  {"a^1", 5, 0, 5},       {"a^2", -3, 0, 9},
  };
  for (const PowerCase& c : cases) {
    TCompile compiler;
    const Extended result = Evaluate(compiler, c.text, "a,b", {{"a", c.a}, {"b", c.b}});
    // The tolerance is |expected|·1e-17, finer than a double's spacing at these magnitudes, so
    // every case must match exactly after conversion; an expected 0 allows no error at all.
    EXPECT_NEAR(static_cast<double>(result), static_cast<double>(c.expected),
                std::fabs(static_cast<double>(c.expected)) * 1e-17)
        << c.text << " " << static_cast<double>(c.a) << ", " << static_cast<double>(c.b);
  }
}

// Covers a negative base with a fractional exponent, zero to a negative power, a result too large
// to hold, and intpower with a zero base or a huge exponent.
TEST(PowerCode, FaultsOutsideTheDomain) {
  const PowerCase cases[] = {
      {"a^b", -8, 1.0L / 3, 0},
      {"a^b", 0, -1, 0},
      {"a^b", 10, 100000, 0},
      {"intpower(a,b)", 0, -1, 0},
      {"intpower(a,b)", 2, 3e9, 0},
  };
  for (const PowerCase& c : cases) {
    TCompile compiler;
    EXPECT_THROW(Evaluate(compiler, c.text, "a,b", {{"a", c.a}, {"b", c.b}}), FloatingPointFault)
        << c.text;
    // After each fault the same object must still compile and evaluate a-b.
    EXPECT_EQ(Evaluate(compiler, "a-b", "a,b", {{"a", 3}, {"b", 1}}), 2) << c.text;
  }
}

// From state s the next state is (s·134775813 + 1) mod 2^32, and the result is x·state/(2^32−1).
// The first run yields 1/(2^32−1), which matches a fresh seed of 0; the second yields
// 1·134775813+1 = 134775814.
TEST(RandomCode, FollowsTheCongruentialSequence) {
  TCompile compiler;
  ASSERT_TRUE(compiler.SetText("rnd(x)", "x", true));
  testing::SetParam(compiler, "x", 1);
  EXPECT_EQ(compiler.Run(), 1.0L / 4294967295.0L);
  EXPECT_EQ(compiler.Area().RandomSeed, 1u);
  EXPECT_EQ(compiler.Run(), 134775814.0L / 4294967295.0L);
  testing::SetParam(compiler, "x", 10);
  compiler.Area().RandomSeed = 0xFFFFFFFFu;  // the largest state reads as an unsigned number
  // The product is formed in 64-bit unsigned arithmetic, so it cannot wrap before the modulo is
  // taken.
  const Extended next = (0xFFFFFFFFull * 134775813ull + 1) % 4294967296ull;
  EXPECT_EQ(compiler.Run(), 10 * (next * (1 / 4294967295.0L)));
  // On a fresh object rand and random draw from one sequence: the first call gets state 1 and the
  // second gets 134775814.
  TCompile other;
  EXPECT_EQ(Evaluate(other, "rand(x)+random(x)", "x", {{"x", 1}}),
            (1.0L + 134775814.0L) / 4294967295.0L);
}

struct IntegralCase {
  const char* text;
  Extended expected;
  Extended tolerance;  // absolute
};

// For ff(0,1,x,10,x*x) the midpoints are 0.05 to 0.95, and the sum of their squares times 0.1 is
// 0.3325, which is 1/3 − 0.1²/12. A step count of 2.5 acts as 2: the midpoints 0.25 and 0.75 give
// (0.0625+0.5625)·0.5 = 0.3125. Reversed bounds flip the sign.
TEST(IntegralCode, UsesTheMidpointRule) {
  const IntegralCase cases[] = {
      {"ff(0,1,x,10,x*x)", 0.3325L, 1e-18},
      {"ff(a,b,x,n,x*x)", 0.33333325L, 1e-15},
      {"ff(0,1,x,2.5,x*x)", 0.3125L, 0},
      {"ff(1,0,x,4,x*x)", -0.328125L, 0},
      {"ff(0,1,t,sqrt(t))+ff(0,1,t,10,t)", 0.66666 + 0.5, 1e-4},
      {"ff(0,1,x,10,ff(0,1,y,10,x*y))", 0.25L, 1e-18},
      {"ff(0,2,x,10,ff(0,x,y,10,1))", 2, 1e-17},
      {"2*ff(0,1,x,4,x)+1", 2, 0},
  };
  for (const IntegralCase& c : cases) {
    TCompile compiler;
    // Every case receives a=0, b=1 and n=1000; texts that do not name these parameters ignore
    // them.
    const Extended result = Evaluate(compiler, c.text, "a,b,n", {{"a", 0}, {"b", 1}, {"n", 1000}});
    EXPECT_NEAR(static_cast<double>(result), static_cast<double>(c.expected),
                static_cast<double>(c.tolerance)) << c.text;
    // Registers, operand stack and machine stack are balanced: the same object and a new one
    // still compute right.
    EXPECT_EQ(Evaluate(compiler, "a*b+1", "a,b", {{"a", 2}, {"b", 3}}), 7) << c.text;
    TCompile fresh;
    EXPECT_EQ(Evaluate(fresh, "a-b", "a,b", {{"a", 2}, {"b", 3}}), -1) << c.text;
  }
}

// The loop's code, byte for byte, with addresses as 00. Frame slots sit at 128 * level.
TEST(IntegralCode, EmitsTheLoopSequences) {
  // The pieces are matched as substrings, and one as the tail of the dump, so bytes outside them
  // do not affect the test.
  const std::string code = testing::CodeOf("ff(a,b,x,n,x)", "a,b,n");
  const std::string start =
      "D9 FC 83 E9 10 DB 29 83 E9 10 DB 29 DB BA 20 00 00 00 DB BA 30 00 00 00 DB BA 40 00 00 00 "
      "53 50 BB 00 00 00 00 DB AA 20 00 00 00 DB AA 30 00 00 00 DE E1 DB AA 40 00 00 00 DE F9 "
      "DD D1 DB BA 50 00 00 00 D9 E8 D8 C0 DE F9 DB AA 20 00 00 00 DE C1 DB 3B D9 EE DB BA 60 00 "
      "00 00 D9 EE DB BA 70 00 00 00 B8 00 00 00 00 50 D9 EE";
  const std::string passEnd =
      "83 E9 10 DB 29 D9 C9 DD D9 DB AA 60 00 00 00 DE C1 DB BA 60 00 00 00 DB 2B DB AA 50 00 00 "
      "00 DE C1 DB 3B DB AA 70 00 00 00 D9 E8 DE C1 DD D1 DB BA 70 00 00 00 81 AA 08 80 00 00";
  const std::string loopExit =
      "79 2E 52 51 89 D1 0F 31 2B 81 10 80 00 00 1B 91 14 80 00 00 59 5A 78 0E D9 EE D9 EE DE F9 "
      "DB BA 40 00 00 00 EB 0A C7 82 08 80 00 00 00 00 01 00 DB AA 40 00 00 00 DE D9 9B DF E0 9E "
      "76 03 58 FF E0 58 58 5B DB AA 60 00 00 00 DB AA 50 00 00 00 DE C9 C3";
  EXPECT_NE(code.find(start), std::string::npos) << code;
  EXPECT_NE(code.find(passEnd), std::string::npos) << code;
  EXPECT_TRUE(code.ends_with(loopExit)) << code;
  // The inner integral of a nested pair uses the frame of level 1.
  const std::string nested = testing::CodeOf("ff(0,1,x,10,ff(0,x,y,10,y))");
  EXPECT_NE(nested.find("DB BA A0 00 00 00 DB BA B0 00 00 00 DB BA C0 00 00 00"), std::string::npos);
}

// A hundred random values in (0,1) should average near 0.5, and the seed must have moved away from
// 0.
TEST(IntegralCode, RunsARandomIntegrand) {
  TCompile compiler;
  const Extended result = Evaluate(compiler, "ff(0,1,x,100,rnd(1))", "", {});
  EXPECT_GT(result, 0.3);
  EXPECT_LT(result, 0.7);
  EXPECT_EQ(compiler.Area().RandomSeed == 0, false);
  EXPECT_EQ(Evaluate(compiler, "2+x", "x", {{"x", 1}}), 3);
}

TEST(IntegralCode, BoundsItsWork) {
  TCompile compiler;
  // A constant step count of 1e8 is refused when the text is set, with error 12; 1e7 is accepted.
  EXPECT_FALSE(compiler.SetText("ff(0,1,x,1e8,x)", "", true));
  EXPECT_EQ(compiler.GetError(), 12);
  EXPECT_TRUE(compiler.SetText("ff(0,1,x,1e7,x)", "", true));
  // A step count computed at run time is bounded by the work one call may do, also when the
  // object ran code without a loop (which sets no deadline) before.
  EXPECT_EQ(Evaluate(compiler, "2+x", "x", {{"x", 1}}), 3);
  // Two nested loops of 10^6 steps each mean 10^12 integrand evaluations, and that work surfaces
  // as a FloatingPointFault.
  EXPECT_THROW(Evaluate(compiler, "ff(0,1,x,n,ff(0,1,y,n,x))", "n", {{"n", 1e6}}),
               FloatingPointFault);
  // With 4 steps the midpoints of x sum to 2, and 2·0.25 gives exactly 0.5.
  EXPECT_EQ(Evaluate(compiler, "ff(0,1,x,n,x)", "n", {{"n", 4}}), 0.5);
  // A step count of 0 divides by zero.
  EXPECT_THROW(Evaluate(compiler, "ff(0,1,x,n,x)", "n", {{"n", 0}}), FloatingPointFault);
}

}  // namespace
}  // namespace kestrum
