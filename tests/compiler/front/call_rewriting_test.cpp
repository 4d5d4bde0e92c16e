#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// The body of FF(0,1,V,body) at `level`, as RewriteIntegrals writes it around the integrand.
std::string IntegralAt(std::string_view level, std::string_view integrand) {
  return Cat({"((0)TCmSYS_FF_0_", level, "(1)TCmSYS_FF_1_", level, "(1000)TCmSYS_FF_2_", level, "(",
              integrand, "))"});
}

TEST(RewriteIntegrals, NamesTheVariableByLevelAndKeepsTheLevel) {
  struct Case {
    const char* input;
    int level;
    const char* suffix;
    const char* integrand;
  };
  const Case cases[] = {
      {"FF(0,1,X,X*X)", 0, "0000", "(TCMSYS_CONST_FF_X_0*TCMSYS_CONST_FF_X_0)"},
      // The variable matches whatever its case.
      {"FF(0,1,T,t)", 3, "0003", "(TCMSYS_CONST_FF_X_3)"},
      {"FF(0,1,t,T+t)", 3, "0003", "(TCMSYS_CONST_FF_X_3+TCMSYS_CONST_FF_X_3)"},
      {"FF(0,1,T,MAX(X,1)+SQRT(T))", 0, "0000", "(MAX(X,1)+SQRT(TCMSYS_CONST_FF_X_0))"},
      // Digits that start a run belong to a number; E1 is another name.
      {"FF(0,1,E,1E5*E+E1)", 12, "0012", "(1E5*TCMSYS_CONST_FF_X_12+E1)"},
      {"FF(0,1,X,)", 0, "0000", "()"},
      // Extra arguments stay in the body for the argument-list pass.
      {"FF(0,1,X,2,X,X)", 0, "0000", "(TCMSYS_CONST_FF_X_0,TCMSYS_CONST_FF_X_0)"},
  };
  for (const Case& c : cases) {
    TCompile compiler;
    compiler.Reset();
    compiler.IntegralLevel = c.level;
    std::string output;
    EXPECT_TRUE(compiler.RewriteIntegrals(c.input, output)) << c.input;
    std::string expected = IntegralAt(c.suffix, c.integrand);
    if (std::string_view(c.input).starts_with("FF(0,1,X,2,")) {
      expected.replace(expected.find("(1000)"), 6, "(2)");
    }
    EXPECT_EQ(output, expected) << c.input;
    EXPECT_EQ(compiler.IntegralLevel, c.level) << c.input;
    EXPECT_EQ(compiler.ErrorCode, kErrNone) << c.input;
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

// Long texts of one shape: `unit` written `count` times, joined by `separator`.
std::string Repeated(const std::string& unit, std::size_t count, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text.append(i == 0 ? "" : separator).append(unit);
  return text;
}

// `count` calls nested in their first or last argument: open + inner + close at each depth.
std::string Nested(const std::string& open, const std::string& innermost, const std::string& close,
                   std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text.append(open);
  text.append(innermost);
  for (std::size_t i = 0; i < count; ++i) text.append(close);
  return text;
}

struct ShapeCase {
  const char* shape;
  Pass pass;
  std::string input;
  std::string output;
};

// The shapes whose rewriting once cost the square of the text: calls side by side, nested in each
// argument, long argument lists, long names. Small cases are written out; long ones repeat them.
TEST(CallRewriting, RewritesEveryShapeOfCallsAtAnyLength) {
  const std::string integral = IntegralAt("0000", "(TCMSYS_CONST_FF_X_0)");
  const std::string longName(300, 'N');
  const std::string longList = Repeated(",1", 20000, "");
  const ShapeCase cases[] = {
      {"integrals side by side", &TCompile::RewriteIntegrals, "FF(0,1,X,X)+FF(0,1,X,X)*FF(0,1,X,X)",
       Cat({integral, "+", integral, "*", integral})},
      {"integrals side by side, long", &TCompile::RewriteIntegrals,
       Repeated("FF(0,1,X,X)", 20000, "+"), Repeated(integral, 20000, "+")},
      {"integrals in the first argument", &TCompile::RewriteIntegrals,
       "FF(FF(FF(0,1,X,X),1,X,X),1,X,X)",
       Cat({"((((", integral,
            ")TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000((TCMSYS_CONST_FF_X_0))))"
            "TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000((TCMSYS_CONST_FF_X_0)))"})},
      {"integrals in the first argument, deep", &TCompile::RewriteIntegrals,
       Nested("FF(", "0", ",1,X,X)", 20000),
       Nested("((", "0",
              ")TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000"
              "((TCMSYS_CONST_FF_X_0)))",
              20000)},
      {"integrals in the body", &TCompile::RewriteIntegrals, "FF(0,1,A,FF(0,A,B,FF(0,B,C,A*B*C)))",
       "((0)TCmSYS_FF_0_0000(1)TCmSYS_FF_1_0000(1000)TCmSYS_FF_2_0000(("
       "((0)TCmSYS_FF_0_0001(TCMSYS_CONST_FF_X_0)TCmSYS_FF_1_0001(1000)TCmSYS_FF_2_0001(("
       "((0)TCmSYS_FF_0_0002(TCMSYS_CONST_FF_X_1)TCmSYS_FF_1_0002(1000)TCmSYS_FF_2_0002(("
       "TCMSYS_CONST_FF_X_0*TCMSYS_CONST_FF_X_1*TCMSYS_CONST_FF_X_2"
       ")))))))))"},
      // An inner variable is compared with the body as the outer levels renamed it.
      {"the same variable at two levels", &TCompile::RewriteIntegrals, "FF(0,1,X,FF(0,1,X,X))",
       IntegralAt("0000", Cat({"(", IntegralAt("0001", "(TCMSYS_CONST_FF_X_1)"), ")"}))},
      {"an inner variable named like an outer internal one", &TCompile::RewriteIntegrals,
       "FF(0,1,X,X+FF(0,1,TCMSYS_CONST_FF_X_0,X+TCMSYS_CONST_FF_X_0))",
       IntegralAt("0000",
                  Cat({"(TCMSYS_CONST_FF_X_0+",
                       IntegralAt("0001", "(TCMSYS_CONST_FF_X_1+TCMSYS_CONST_FF_X_1)"), ")"}))},
      {"an inner body that keeps the outer internal name", &TCompile::RewriteIntegrals,
       "FF(0,1,Y,FF(0,1,X,TCMSYS_CONST_FF_X_0+Y))",
       IntegralAt("0000", Cat({"(", IntegralAt("0001", "(TCMSYS_CONST_FF_X_0+TCMSYS_CONST_FF_X_0)"),
                               ")"}))},
      // A variable named FF turns the FF( calls of its body into names.
      {"the variable FF", &TCompile::RewriteIntegrals, "FF(0,1,FF,FF(0,1,Y,Y))",
       IntegralAt("0000", "(TCMSYS_CONST_FF_X_0(0,1,Y,Y))")},
      {"a long variable", &TCompile::RewriteIntegrals,
       Cat({"FF(0,1,", longName, ",", longName, "+", longName, "X)"}),
       IntegralAt("0000", Cat({"(TCMSYS_CONST_FF_X_0+", longName, "X)"}))},

      {"IF side by side", &TCompile::RewriteIfs, "IF(A,B,C)+IF(D,E,F)*IF(G,H,I)",
       "TCmSYS_IF_1(TCmSYS_IF_0(B,C),A)+TCmSYS_IF_1(TCmSYS_IF_0(E,F),D)*"
       "TCmSYS_IF_1(TCmSYS_IF_0(H,I),G)"},
      {"IF side by side, long", &TCompile::RewriteIfs, Repeated("IF(X,1,2)", 30000, "+"),
       Repeated("TCmSYS_IF_1(TCmSYS_IF_0(1,2),X)", 30000, "+")},
      {"IF in the condition", &TCompile::RewriteIfs, "IF(IF(IF(A,B,C),D,E),F,G)",
       "TCmSYS_IF_1(TCmSYS_IF_0(F,G),TCmSYS_IF_1(TCmSYS_IF_0(D,E),"
       "TCmSYS_IF_1(TCmSYS_IF_0(B,C),A)))"},
      {"IF in the condition, deep", &TCompile::RewriteIfs, Nested("IF(", "A", ",B,C)", 20000),
       Nested("TCmSYS_IF_1(TCmSYS_IF_0(B,C),", "A", ")", 20000)},
      {"IF in then and else", &TCompile::RewriteIfs, "IF(A,IF(B,IF(C,D,E),F),G)",
       "TCmSYS_IF_1(TCmSYS_IF_0(TCmSYS_IF_1(TCmSYS_IF_0(TCmSYS_IF_1(TCmSYS_IF_0(D,E),C),F),B),G),"
       "A)"},
      {"IF in else, deep", &TCompile::RewriteIfs, Nested("IF(A,B,", "C", ")", 20000),
       Nested("TCmSYS_IF_1(TCmSYS_IF_0(B,", "C", "),A)", 20000)},
      {"IF with many arguments", &TCompile::RewriteIfs, "IF(A,B,C,D,E,F)",
       "TCmSYS_IF_1(TCmSYS_IF_0(B,C,D,E,F),A)"},
      {"IF with a long argument list", &TCompile::RewriteIfs, Cat({"IF(A", longList, ")"}),
       Cat({"TCmSYS_IF_1(TCmSYS_IF_0(", longList.substr(1), "),A)"})},

      {"calls side by side", &TCompile::RewriteArgLists, "MAX(1,2)+MIN(3,4)*F(5,6)",
       "((1)MAX(2))+((3)MIN(4))*((5)F(6))"},
      {"calls side by side, long", &TCompile::RewriteArgLists, Repeated("MAX(X,1)", 30000, "+"),
       Repeated("((X)MAX(1))", 30000, "+")},
      {"a long argument list", &TCompile::RewriteArgLists, "MAX(1,2,3,4,5)",
       "((1)((2)((3)((4)MAX(5)))))"},
      {"a long argument list, long", &TCompile::RewriteArgLists, Cat({"MAX(1", longList, ")"}),
       Cat({Repeated("((1)", 20000, ""), "MAX(1)", std::string(20000, ')')})},
      {"calls in the first argument", &TCompile::RewriteArgLists, "MAX(MAX(MAX(1,2),3),4)",
       "((((((1)MAX(2)))MAX(3)))MAX(4))"},
      {"calls in the first argument, deep", &TCompile::RewriteArgLists,
       Nested("MAX(", "1", ",1)", 20000), Nested("((", "1", ")MAX(1))", 20000)},
      {"calls in the last argument", &TCompile::RewriteArgLists, "MAX(1,MAX(2,MAX(3,4)))",
       "((1)MAX(((2)MAX(((3)MAX(4))))))"},
      {"calls in the last argument, deep", &TCompile::RewriteArgLists,
       Nested("MAX(1,", "1", ")", 20000), Nested("((1)MAX(", "1", "))", 20000)},
      {"brackets around the arguments", &TCompile::RewriteArgLists, "F((A),(B),((C)))",
       "(((A))(((B))F(((C)))))"},
      {"a long name", &TCompile::RewriteArgLists, Cat({longName, "_2(A,B,C)"}),
       Cat({"((A)((B)", longName, "_2(C)))"})},
  };
  for (const ShapeCase& c : cases) {
    TCompile compiler;
    compiler.Reset();
    std::string output;
    EXPECT_TRUE((compiler.*c.pass)(c.input, output)) << c.shape;
    EXPECT_EQ(compiler.ErrorCode, kErrNone) << c.shape;
    EXPECT_TRUE(output == c.output) << c.shape << ": " << output.substr(0, 200);
  }
}

// Integrals nested to the last level in the body of each other, each body using every variable
// around it.
TEST(RewriteIntegrals, NestsBodiesToTheLastLevel) {
  std::string input;
  std::string output;
  std::string variables;
  const int levels = kMaxIntegralLevel + 1;
  for (int level = 0; level < levels; ++level) {
    const std::string name = Cat({"V", std::to_string(level)});
    const std::string digits = std::string(level < 10    ? "000"
                                           : level < 100 ? "00"
                                                         : "0") +
                               std::to_string(level);
    input.append("FF(0,1,").append(name).append(",");
    output.append("((0)TCmSYS_FF_0_").append(digits).append("(1)TCmSYS_FF_1_").append(digits);
    output.append("(1000)TCmSYS_FF_2_").append(digits).append("((");
    variables.append(level == 0 ? "" : "+")
        .append("TCMSYS_CONST_FF_X_")
        .append(std::to_string(level));
  }
  for (int level = 0; level < levels; ++level) {
    input.append(level == 0 ? "" : "+").append("V").append(std::to_string(level));
  }
  input.append(static_cast<std::size_t>(levels), ')');
  output.append(variables);
  for (int level = 0; level < levels; ++level) output.append(")))");
  TCompile compiler;
  compiler.Reset();
  std::string rewritten;
  EXPECT_TRUE(compiler.RewriteIntegrals(input, rewritten));
  EXPECT_EQ(rewritten, output);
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
