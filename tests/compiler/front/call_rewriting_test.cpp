#include <gtest/gtest.h>

#include <string>

#include "compiler/front/compiler.h"

namespace kestrum {
namespace {

// The passes read upper-case, blank-normalised text as pre-processing leaves it.
using Pass = bool (TCompile::*)(const std::string&, std::string&);

struct RewriteCase {
  const char* input;
  const char* output;
};

void ExpectRewrites(Pass pass, std::initializer_list<RewriteCase> cases) {
  for (const RewriteCase& c : cases) {
    TCompile compiler;
    compiler.Reset();
    std::string output;
    EXPECT_TRUE((compiler.*pass)(c.input, output)) << c.input;
    EXPECT_EQ(compiler.ErrorCode, kErrNone) << c.input;
    EXPECT_EQ(output, c.output) << c.input;
    EXPECT_EQ(compiler.IntegralLevel, 0) << c.input;
  }
}

void ExpectRejects(Pass pass, int code, std::initializer_list<const char*> inputs) {
  for (const char* input : inputs) {
    TCompile compiler;
    compiler.Reset();
    std::string output;
    EXPECT_FALSE((compiler.*pass)(input, output)) << input;
    EXPECT_EQ(compiler.ErrorCode, code) << input;
    EXPECT_EQ(compiler.IntegralLevel, 0) << input;
  }
}

TEST(RewriteIntegrals, ChainsTheArgumentsWithLevelledOperators) {
  ExpectRewrites(
      &TCompile::RewriteIntegrals,
      {
          {"FF(0,1,X,X*X)########",
           "((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
           "((TCMSYS_CONST_FF_X_0*TCMSYS_CONST_FF_X_0)))########"},
          // Five arguments: the fourth is the number of steps.
          {"FF(0,1,X,50,X)",
           "((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(50)TCmSYS_FF_2_0000((TCMSYS_CONST_FF_X_0)))"},
          // Only whole identifiers equal to the variable are replaced.
          {"FF(0,1,X,MAX(X,1))",
           "((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
           "((MAX(TCMSYS_CONST_FF_X_0,1))))"},
          {"FF(0,1,T,SQRT(T))",
           "((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
           "((SQRT(TCMSYS_CONST_FF_X_0))))"},
          {"FF(0,1,X,XX+X2+2X+_X+X)",
           "((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
           "((XX+X2+2X+_X+TCMSYS_CONST_FF_X_0)))"},
          // A variable that looks like the internal name is replaced once.
          {"FF(0,1,X_0,X_0+1)",
           "((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
           "((TCMSYS_CONST_FF_X_0+1)))"},
          // Nested: the inner integral is one level deeper and has its own variable.
          {"FF(0,1,X,FF(0,X,Y,X*Y))",
           "((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000("
           "("
           "((0)TCmSYS_FF_0_0001(TCMSYS_CONST_FF_X_0)TCmSYS_FF_1_0001(1000)TCmSYS_FF_2_0001"
           "((TCMSYS_CONST_FF_X_0*TCMSYS_CONST_FF_X_1)))"
           ")"
           "))"},
          // Side by side, and inside a limit: the same level.
          {"FF(0,1,X,X)+FF(0,2,Y,Y)",
           "((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000((TCMSYS_CONST_FF_X_0)))"
           "+((0)TCmSYS_FF_0_0000(2)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
           "((TCMSYS_CONST_FF_X_0)))"},
          {"FF(FF(0,1,Y,Y),2,X,X)",
           "((((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
           "((TCMSYS_CONST_FF_X_0))))TCmSYS_FF_0_0000(2)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
           "((TCMSYS_CONST_FF_X_0)))"},
          {"2*FF(0,1,X,X)-1",
           "2*((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
           "((TCMSYS_CONST_FF_X_0)))-1"},
          // Names that merely end in FF are no integrals.
          {"XFF(1)#######", "XFF(1)#######"},
          {"FFF(0,1,X,X)", "FFF(0,1,X,X)"},
          {"", ""},
      });
}

TEST(RewriteIntegrals, RejectsIllFormedCalls) {
  ExpectRejects(&TCompile::RewriteIntegrals, kErrIntegralFormat,
                {
                    "FF(0,1,X)",            // too few arguments
                    "FF(0,1)",              //
                    "FF(0,1,2,X)",          // the variable is a number
                    "FF(0,1,X+1,X)",        // the variable is an expression
                    "FF(0,1,,X)",           // the variable is empty
                    "FF(0,1,X Y,X)",        // two names
                    "FF(0,1,X,X",           // no closing bracket
                    "FF(",                  //
                    "FF(0,1,X,FF(0,1,Y))",  // the nested integral is ill-formed
                    "FF(0,1,X,X)+FF(1)",
                });
}

TEST(RewriteIntegrals, WritesLevel127AndRejectsLevel128) {
  TCompile compiler;
  compiler.Reset();
  std::string output;
  compiler.IntegralLevel = 127;
  EXPECT_TRUE(compiler.RewriteIntegrals("FF(0,1,X,X)", output));
  EXPECT_EQ(output,
            "((0)TCmSYS_FF_0_0127(1)TCmSYS_FF_1_0127(1000)TCmSYS_FF_2_0127"
            "((TCMSYS_CONST_FF_X_127)))");
  EXPECT_EQ(compiler.IntegralLevel, 127);

  // The body's integral would be at level 128.
  EXPECT_FALSE(compiler.RewriteIntegrals("FF(0,1,X,FF(0,1,Y,Y))", output));
  EXPECT_EQ(compiler.ErrorCode, kErrIntegralFormat);
  EXPECT_EQ(compiler.IntegralLevel, 127);

  compiler.Reset();
  compiler.IntegralLevel = 126;
  EXPECT_TRUE(compiler.RewriteIntegrals("FF(0,1,X,FF(0,1,Y,Y))", output));
  EXPECT_NE(output.find("TCmSYS_FF_2_0127((TCMSYS_CONST_FF_X_127))"), std::string::npos);
}

TEST(SubstituteVariable, NamesTheVariableByLevelAndRestoresTheLevel) {
  struct Case {
    const char* body;
    const char* variable;
    int level;
    const char* result;
  };
  const Case cases[] = {
      {"X*X", "X", 0, "(TCMSYS_CONST_FF_X_0*TCMSYS_CONST_FF_X_0)"},
      {"t", "T", 3, "(TCMSYS_CONST_FF_X_3)"},
      {"MAX(X,1)+SQRT(T)", "T", 0, "(MAX(X,1)+SQRT(TCMSYS_CONST_FF_X_0))"},
      {"1E5*E+E1", "E", 12, "(1E5*TCMSYS_CONST_FF_X_12+E1)"},
      {"", "X", 0, "()"},
  };
  for (const Case& c : cases) {
    TCompile compiler;
    compiler.Reset();
    compiler.IntegralLevel = c.level;
    EXPECT_EQ(compiler.SubstituteVariable(c.body, c.variable), c.result) << c.body;
    EXPECT_EQ(compiler.IntegralLevel, c.level) << c.body;
    EXPECT_EQ(compiler.ErrorCode, kErrNone) << c.body;
  }
}

TEST(RewriteIfs, MovesTheConditionBehindThenAndElse) {
  ExpectRewrites(
      &TCompile::RewriteIfs,
      {
          {"IF(X>1,X,0-X)#######", "TCmSYS_IF_1(TCmSYS_IF_0(X,0-X),X>1)#######"},
          {"IF (A,B,C)", "TCmSYS_IF_1(TCmSYS_IF_0(B,C),A)"},
          {"IF\t\r\n(A,B,C)", "TCmSYS_IF_1(TCmSYS_IF_0(B,C),A)"},
          // Extra arguments stay with then and else for the argument-list pass.
          {"IF(A,B,C,D)", "TCmSYS_IF_1(TCmSYS_IF_0(B,C,D),A)"},
          {"IF(A,IF(B,C,D),E)", "TCmSYS_IF_1(TCmSYS_IF_0(TCmSYS_IF_1(TCmSYS_IF_0(C,D),B),E),A)"},
          {"IF(IF(A,B,C),D,E)", "TCmSYS_IF_1(TCmSYS_IF_0(D,E),TCmSYS_IF_1(TCmSYS_IF_0(B,C),A))"},
          {"IF(MAX(A,B),C,D)", "TCmSYS_IF_1(TCmSYS_IF_0(C,D),MAX(A,B))"},
          {"2*IF(A,B,C)+IF(D,E,F)",
           "2*TCmSYS_IF_1(TCmSYS_IF_0(B,C),A)+TCmSYS_IF_1(TCmSYS_IF_0(E,F),D)"},
          // No IF calls: IF inside a name, or not followed by a blank or "(".
          {"IFX(1)", "IFX(1)"},
          {"DIFF(1,2)", "DIFF(1,2)"},
          {"A+IF#######", "A+IF#######"},
          {"A+IF", "A+IF"},
          {"TCmSYS_IF_0(A,B)", "TCmSYS_IF_0(A,B)"},
      });
}

TEST(RewriteIfs, RejectsIllFormedCalls) {
  ExpectRejects(&TCompile::RewriteIfs, kErrIfFormat,
                {
                    "IF(A,B)",  // too few arguments
                    "IF(A)",
                    "IF()",
                    "IF X",  // no bracket after the blanks
                    "IF ",
                    "IF (",  // the bracket is the last character
                    "IF(",
                    "IF(A,B",  // no closing bracket
                    "IF(A,IF(B,C),D)",
                });
}

TEST(RewriteArgLists, TurnsEachCommaIntoAnInfixCall) {
  ExpectRewrites(&TCompile::RewriteArgLists,
                 {
                     {"MAX(1,2)#######", "((1)MAX(2))#######"},
                     {"MAX(1,2,3)", "((1)((2)MAX(3)))"},
                     {"MAX(MIN(1,2),3)", "((((1)MIN(2)))MAX(3))"},
                     {"MAX(1,MIN(2,3))", "((1)MAX(((2)MIN(3))))"},
                     {"SIN(MAX(A,B))", "SIN(((A)MAX(B)))"},
                     {"TCmSYS_IF_1(TCmSYS_IF_0(A,B),C)", "((((A)TCmSYS_IF_0(B)))TCmSYS_IF_1(C))"},
                     // A one-letter name is rewritten anywhere; the parser rejects it later.
                     {"2+F(1,2)", "2+((1)F(2))"},
                     {"F(1,2)", "((1)F(2))"},
                     {"SIN(X)", "SIN(X)"},
                 });
}

TEST(RewriteArgLists, RejectsCommasOutsideANamedCall) {
  ExpectRejects(&TCompile::RewriteArgLists, kErrFunctionFormat,
                {
                    "(1,2)",         // a plain bracket
                    "X*(1,2)",       //
                    "1,2",           // no bracket at all
                    ",",             //
                    "MAX(1,2),3",    // left over after the call was rewritten
                    "MAX(1,(2,3))",  //
                    "MAX(1,2",       // no closing bracket
                    "1,2)",          // no opening bracket
                });
}

// Truncated and cut texts as a fuzzer would produce them: each pass either rewrites or fails with
// its own code, never reads outside the text (the sanitizer build checks that), and restores the
// integral level.
TEST(CallRewriting, SurvivesEveryPrefixAndSuffixOfItsInputs) {
  const char* const seeds[] = {
      "FF(0,1,X,FF(0,X,Y,X*Y))+FF(FF(0,1,Z,Z),2,T,50,T)########",
      "IF(A,IF(B,C,D),E)+IF (X>1,X,0-X)#######",
      "TCmSYS_IF_1(TCmSYS_IF_0(A,B),C)+MAX(MIN(1,2),3,4)#######",
  };
  const std::pair<Pass, int> passes[] = {
      {&TCompile::RewriteIntegrals, kErrIntegralFormat},
      {&TCompile::RewriteIfs, kErrIfFormat},
      {&TCompile::RewriteArgLists, kErrFunctionFormat},
  };
  TCompile compiler;
  std::string output;
  for (const std::string seed : seeds) {
    for (std::size_t cut = 0; cut <= seed.size(); ++cut) {
      for (const std::string& input : {seed.substr(0, cut), seed.substr(cut)}) {
        for (const auto& [pass, code] : passes) {
          compiler.Reset();
          const bool ok = (compiler.*pass)(input, output);
          EXPECT_EQ(compiler.ErrorCode, ok ? kErrNone : code) << input;
          EXPECT_EQ(compiler.IntegralLevel, 0) << input;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kestrum
