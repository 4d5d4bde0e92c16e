/*
 * Checks the token-text front end of the translator and its operator precedence table. Each case
 * builds a fresh TCompile and feeds a token string through TranslateTokens with the parameter list
 * "a,b,c". It then checks the returned flag together with GetError: a rejected string must leave
 * its expected nonzero code, and an accepted one must leave zero and a non-null Entry.
 * OperatorRelation is called statically on pairs of operator tokens. The last test inspects the
 * dispatch state left after translating a+b.
 */
#include <gtest/gtest.h>

#include "compiler/front/compiler.h"
#include "compiler/translate/operator_groups.h"
#include "compiler/support/compile_helpers.h"

namespace kestrum {
namespace {

using testing::TranslateTokens;

// One rejected token string, the error code GetError must then report, and a reason printed when
// the case fails.
struct TokenErrorCase {
  const char* tokens;
  int error;
  const char* why;
};

TEST(Parser, RejectsIllFormedTokenText) {
  // Operands are written with '&', operators and brackets with '@', and every string ends in the
  // same run of '#' characters. &Z fails only because z is not in the declared list "a,b,c".
  const TokenErrorCase cases[] = {
      {"@BRACKET&A@ADD&B#######", 8, "end of text inside an open bracket"},
      {"&A@ADD&B@)#######", 8, "closing bracket meets the bottom marker"},
      {"@)&A#######", 7, "closing bracket as the first token"},
      {"&A&B#######", 7, "two operands in a row"},
      {"&A@BRACKET&B@)#######", 7, "operand followed by an opening token"},
      {"&A@ADD#######", 7, "infix operator followed by the end"},
      {"@SIN@)#######", 7, "opening token followed by a closing bracket"},
      {"&A@ADD@MUL&B#######", 7, "two infix operators in a row"},
      {"@BRACKET@MUL&B@)#######", 7, "multiplicative operator after an opening token"},
      {"&A@AND@OR&B#######", 7, "logical operator after a logical operator"},
      {"&A@ADDX#######", 7, "an unknown operator name reads as an opening token"},
      {"&A@TCMSYS_FF_1&B#######", 10, "integral operator without its level"},
      {"@TCMSYS_FLD_VALUE&A@)#######", 10, "raw memory read"},
      {"&A@TCMSYS_FSTP_VALUE&B#######", 10, "raw memory write"},
      {"&A@TCMSYS_IF_1&B#######", 7, "selection with too few values"},
      {"&A@MUL@AND&B#######", 7, "a logical operator leaves the product without its left operand"},
      {"&A@TCMSYS_BOOLEANLT@SUB&B#######", 7, "a minus sign after an infix operator"},
      {"&A@TCMSYS_BOOLEANLT@BRACKET@SUB&B@)#######", 7, "a sign without its zero"},
      {"&A@TCMSYS_FF_2_0000&B#######", 12, "integral end without its start"},
      {"&A@ADD&Z#######", 5, "an operand without a parameter entry"},
  };
  // Each case uses its own compiler, so GetError reflects only that string.
  for (const TokenErrorCase& c : cases) {
    TCompile compiler;
    EXPECT_FALSE(TranslateTokens(compiler, c.tokens, "a,b,c")) << c.why;
    EXPECT_EQ(compiler.GetError(), c.error) << c.why;
  }
}

// The last string holds nothing but the terminator and must still produce an entry point, so empty
// input is accepted.
TEST(Parser, AcceptsWellFormedTokenText) {
  const char* cases[] = {
      "&A@ADD&B@MUL&C#######",
      "@SIN&A@)#######",
      "@BRACKET@BRACKET&A@)@MAX@BRACKET&B@)@)#######",
      "&A@ADD@BRACKET&B@)#######",
      "&A@ARCTG2&B#######",
      "#######",
  };
  for (const char* tokens : cases) {
    TCompile compiler;
    EXPECT_TRUE(TranslateTokens(compiler, tokens, "a,b,c")) << tokens;
    EXPECT_EQ(compiler.GetError(), 0) << tokens;
    EXPECT_NE(compiler.Entry, nullptr) << tokens;
  }
}

// Each row gives the stacked token, the incoming token and the value OperatorRelation must return.
// The table is not symmetric: @ADD against @MUL gives -1 while @MUL against @ADD gives 1. @POWER
// against itself gives 1, while @TCMSYS_BOOLEANLT against itself gives -1.
TEST(OperatorRelation, FollowsThePrecedenceTable) {
  struct RelationCase {
    const char* top;
    const char* incoming;
    int relation;
  };
  const RelationCase cases[] = {
      {"@#", "@ADD", -1},          {"@#", "@#", 0},           {"@#", "@)", -2},
      {"@BRACKET", "@)", 0},       {"@SIN", "@)", 0},         {"@SIN", "@#", -2},
      {"@BRACKET", "@ADD", -1},    {"@TCMSYS_BOOLEANLT", "@TCMSYS_BOOLEANLT", -1},
      {"@TCMSYS_BOOLEANLT", "@)", 1}, {"@ADD", "@SUB", 1},    {"@ADD", "@MUL", -1},
      {"@ADD", "@TCMSYS_BOOLEANEQ", 1}, {"@MUL", "@ADD", 1},  {"@MUL", "@DIV", 1},
      {"@MUL", "@POWER", -1},      {"@MUL", "@TCMSYS_FF_1_0000", -1},
      {"@POWER", "@POWER", 1},     {"@POWER", "@AND", 1},     {"@AND", "@POWER", 1},
      {"@POWER", "@TCMSYS_FF_0_0003", -1},                    {"@ADD", "@TCMSYS_FF_2_0001", 1},
      {"@TCMSYS_FF_0_0000", "@TCMSYS_FF_1_0000", 1},          {"@ARCTG2", "@MUL", 1},
      {"@ARCTAN2", "@POWER", -1},
  };
  for (const RelationCase& c : cases) {
    EXPECT_EQ(TCompile::OperatorRelation(c.top, c.incoming), c.relation)
        << c.top << " vs " << c.incoming;
  }
}

// With folding off, a+b over two parameters must leave both tracked operands non-constant, one
// value and two loaded operands in the dispatch state.
TEST(Dispatch, TracksWhichOperandsAreConstant) {
  TCompile compiler;
  compiler.SetFoldConstants(false);
  ASSERT_TRUE(TranslateTokens(compiler, "&A@ADD&B#######", "a,b"));
  EXPECT_FALSE(compiler.State.Current().IsConst);
  EXPECT_FALSE(compiler.State.Previous().IsConst);
  EXPECT_EQ(compiler.State.ValueCount(), 1);
  EXPECT_EQ(compiler.State.LoadedOperands(), 2);
}

}  // namespace
}  // namespace kestrum
