/*
 * Tests TCompile::Preprocess, which turns source text into token text. Operands become "&" names,
 * with literals named TCMSYS_CONST_n after their table index; operators and functions become "@"
 * words; the text always ends with seven "#". Malformed source fails with an error code. Other
 * tests check bracket counting, StripComments on its own, what each run registers in the parameter
 * table, and the nesting limit for integrals. PreprocessSource runs SetText and then Preprocess on
 * a copy of ExprText. Every run, passing or failing, must leave IntegralLevel at 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "compiler/front/compiler.h"

namespace kestrum {
namespace {

// Resets the compiler with `params` declared, then pre-processes a copy of the stored text, as the
// compile driver does.
bool PreprocessSource(TCompile& compiler, std::string_view source, std::string& text,
                      std::string_view params = "", bool allowComments = true) {
  // The comment setting is applied before SetText so that the Preprocess call below uses it.
  compiler.SetAllowComments(allowComments);
  // The third argument is false here, as in every SetText call in these tests; SetText resets the
  // table and stores the text and list, and Preprocess runs on a copy.
  EXPECT_TRUE(compiler.SetText(source, params, false)) << source;
  text = compiler.ExprText;
  return compiler.Preprocess(text);
}

struct TokenCase {
  const char* source;
  const char* tokens;
};

// Literal numbers follow table positions, not literal counts. In "sin(x)+2*max(y,1)", X takes
// index 0, so 2 becomes CONST_1, Y takes 2, and 1 becomes CONST_3.
TEST(Preprocess, TurnsSourceIntoTokenText) {
  // A unary minus becomes a zero constant minus its operand: in "-x^2" the zero is CONST_0, X
  // takes 1 and 2 becomes CONST_2. A unary plus leaves no token. Calls with several arguments are
  // rewritten into "@BRACKET" groups with the function word between its arguments.
  const TokenCase cases[] = {
      {"sin(x)+2*max(y,1)",
       "@SIN&X@)@ADD&TCMSYS_CONST_1@MUL@BRACKET@BRACKET&Y@)@MAX@BRACKET&TCMSYS_CONST_3@)@)"
       "#######"},
      {"3 + 4 * (2 - 1)",
       "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1@MUL@BRACKET&TCMSYS_CONST_2@SUB&TCMSYS_CONST_3@)"
       "#######"},
      {"8.25*1.5", "&TCMSYS_CONST_0@MUL&TCMSYS_CONST_1#######"},
      {"x <> y", "&X@TCMSYS_BOOLEANNE&Y#######"},
      {"A\\B", "&A@DIVE&B#######"},
      // Blanks and line breaks only: empty token text.
      {"   ", "#######"},
      {" \t\r\n ", "#######"},
      {"1\t+\n2\r", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1#######"},
      {"sin (x)", "@SIN&X@)#######"},
      // MOD needs a real space on each side; "%" is the same operator.
      {"a mod b", "&A@MOD&B#######"},
      {"a%b", "&A@MOD&B#######"},
      {"A Mod (B)", "&A@MOD@BRACKET&B@)#######"},
      {"mod 2", "@MOD&TCMSYS_CONST_0#######"},
      {"a mod mod b", "&A@MOD@MOD&B#######"},
      {"modx", "&MODX#######"},
      // "**" is a power; longer runs of stars stay multiplications.
      {"2**3", "&TCMSYS_CONST_0@POWER&TCMSYS_CONST_1#######"},
      {"2 ** 3", "&TCMSYS_CONST_0@POWER&TCMSYS_CONST_1#######"},
      {"2***3", "&TCMSYS_CONST_0@MUL@MUL@MUL&TCMSYS_CONST_1#######"},
      {"2****3", "&TCMSYS_CONST_0@MUL@MUL@MUL@MUL&TCMSYS_CONST_1#######"},
      {"2^3", "&TCMSYS_CONST_0@POWER&TCMSYS_CONST_1#######"},
      // Unary signs: at the start, after "(" and after ",".
      {"-x^2", "&TCMSYS_CONST_0@SUB&X@POWER&TCMSYS_CONST_2#######"},
      {"(+x)", "@BRACKET&X@)#######"},
      {"+2", "&TCMSYS_CONST_0#######"},
      {" - (-x)", "&TCMSYS_CONST_0@SUB@BRACKET&TCMSYS_CONST_1@SUB&X@)#######"},
      {"max(-1, +2)",
       "@BRACKET@BRACKET&TCMSYS_CONST_0@SUB&TCMSYS_CONST_1@)@MAX@BRACKET&TCMSYS_CONST_2@)@)"
       "#######"},
      {"2*-3", "&TCMSYS_CONST_0@MUL@SUB&TCMSYS_CONST_1#######"},
      // Comments of the three kinds.
      {"1 {c} + 2", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1#######"},
      {"1 /* c */ + 2", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1#######"},
      {"1 + 2 // c\r\n+3", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1@ADD&TCMSYS_CONST_2#######"},
      {"1 + 2 // c\n+3", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1#######"},
      {"1 + 2 // c\r+3", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1#######"},
      {"1 + 2 //", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1#######"},
      {"1 {#} + 2", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1#######"},
      {"1 /* { */ + 2 {/*}", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1#######"},
      {"/*/ 1 */ 2", "&TCMSYS_CONST_0#######"},
      {"1/*a*//*b*/+2", "&TCMSYS_CONST_0@ADD&TCMSYS_CONST_1#######"},
      {"4/2", "&TCMSYS_CONST_0@DIV&TCMSYS_CONST_1#######"},
      // Comments in a text without blanks: only their marks send it through the comment pass.
      {"2//c", "&TCMSYS_CONST_0#######"},
      {"2/*c*/", "&TCMSYS_CONST_0#######"},
      // IF, integrals and argument lists after the normalising steps.
      {"IF (X>1, X, -X)",
       "@BRACKET@BRACKET@BRACKET@BRACKET&X@)@TCMSYS_IF_0@BRACKET&TCMSYS_CONST_1@SUB&X@)@)@)"
       "@TCMSYS_IF_1@BRACKET&X@TCMSYS_BOOLEANGT&TCMSYS_CONST_2@)@)#######"},
      {"ff (0, 1, x, x*x)",
       "@BRACKET@BRACKET&TCMSYS_CONST_0@)@TCMSYS_FF_0_0000@BRACKET&TCMSYS_CONST_1@)"
       "@TCMSYS_FF_1_0000@BRACKET&TCMSYS_CONST_2@)@TCMSYS_FF_2_0000@BRACKET@BRACKET"
       "&TCMSYS_CONST_FF_X_0@MUL&TCMSYS_CONST_FF_X_0@)@)@)#######"},
      {"hypot(3,4,5)",
       "@BRACKET@BRACKET&TCMSYS_CONST_0@)@BRACKET@BRACKET&TCMSYS_CONST_1@)@HYPOT@BRACKET"
       "&TCMSYS_CONST_2@)@)@)#######"},
  };
  // A fresh compiler for each case makes every constant numbering start at index 0.
  for (const TokenCase& c : cases) {
    TCompile compiler;
    std::string text;
    EXPECT_TRUE(PreprocessSource(compiler, c.source, text)) << c.source;
    EXPECT_EQ(compiler.ErrorCode, kErrNone) << c.source;
    EXPECT_EQ(text, c.tokens) << c.source;
    // A successful run must also leave the integral nesting level back at 0.
    EXPECT_EQ(compiler.IntegralLevel, 0) << c.source;
  }
}

struct ErrorCase {
  const char* source;
  bool allowComments;
  int code;
};

TEST(Preprocess, RejectsFaultySourceWithItsCode) {
  // The expected codes show the order of the checks: brackets are counted before comments are
  // removed, so "1 {(} + 2" fails on brackets. With comments off, "{" is a bad character. A "#" in
  // the source is rejected, as is a blank between two operands.
  const ErrorCase cases[] = {
      {"(1", true, kErrBrackets},
      {")(", true, kErrBrackets},
      {"1)", true, kErrBrackets},
      {"1 {(} + 2", true, kErrBrackets},  // brackets are checked before comments go
      {"{ open", true, kErrComment},
      {"1 /* open", true, kErrComment},
      {"1 /*/ 2", true, kErrComment},  // "*/" is searched after the "/*"
      {"1 } + 2", true, kErrCharacter},
      {"1 {c} + 2", false, kErrCharacter},
      {"1 {#} + 2", false, kErrCharacter},
      {"x#1", true, kErrCharacter},
      {"#", true, kErrCharacter},
      {"a b", true, kErrCharacter},
      {"a\tmod b", true, kErrCharacter},  // a TAB is no blank before MOD
      {"a mod\nb", true, kErrCharacter},
      {"1;2", true, kErrCharacter},
      {"\xe4\xb8\x80+1", true, kErrCharacter},
      {".", true, kErrNumber},
      {"2E+1+2E", true, kErrNumber},
      {"ff(0,1,x)", true, kErrIntegralFormat},
      {"ff(0,1,2,x)", true, kErrIntegralFormat},
      {"if(a,b)", true, kErrIfFormat},
      {"if x", true, kErrIfFormat},
      {"(1,2)", true, kErrFunctionFormat},
      {"x*(1,2)", true, kErrFunctionFormat},
      {"1,2", true, kErrFunctionFormat},
  };
  for (const ErrorCase& c : cases) {
    TCompile compiler;
    std::string text;
    // The copy of the text is not checked here; only the return value, the code and the restored
    // level are.
    EXPECT_FALSE(PreprocessSource(compiler, c.source, text, "", c.allowComments)) << c.source;
    EXPECT_EQ(compiler.ErrorCode, c.code) << c.source;
    EXPECT_EQ(compiler.IntegralLevel, 0) << c.source;
  }
}

TEST(Preprocess, ReadsCommentMarksAsOperatorsWhenCommentsAreOff) {
  TCompile compiler;
  std::string text;
  ASSERT_TRUE(PreprocessSource(compiler, "1 /* c */ + 2", text, "", false));
  EXPECT_EQ(text, "&TCMSYS_CONST_0@DIV@MUL&C@MUL@DIV@ADD&TCMSYS_CONST_2#######");
}

// An unbalanced bracket is found before any rewriting, so the copy still holds the raw source.
TEST(Preprocess, BracketFailureLeavesTheTextAlone) {
  TCompile compiler;
  std::string text;
  EXPECT_FALSE(PreprocessSource(compiler, "sin(x", text));
  EXPECT_EQ(text, "sin(x");
}

// The expected name, slot offset, constant flag and starting value of one table entry.
struct Entry {
  const char* name;
  int offset;
  int isConstant;
  Extended value;
};

// The count is checked first with ASSERT, which returns only from this helper, so no entry is read
// past the end of the table.
void ExpectTable(const TCompile& compiler, std::initializer_list<Entry> entries,
                 std::string_view source) {
  ASSERT_EQ(compiler.Params.Count(), static_cast<int>(entries.size())) << source;
  int i = 0;
  for (const Entry& e : entries) {
    EXPECT_EQ(compiler.ParamName(i), e.name) << source << " entry " << i;
    EXPECT_EQ(compiler.Params[i].Offset, e.offset) << source << " entry " << i;
    EXPECT_EQ(compiler.Params[i].IsConstant, e.isConstant) << source << " entry " << i;
    EXPECT_EQ(compiler.Params.Value(i), e.value) << source << " entry " << i;
    ++i;
  }
}

TEST(Preprocess, RegistersOperandsInTheParameterTable) {
  TCompile compiler;
  std::string text;
  ASSERT_TRUE(PreprocessSource(compiler, "sin(x)+2*max(y,1)", text));
  // Parameters start at 0 and literal constants hold their values, each 16 bytes past the entry
  // before.
  ExpectTable(compiler,
              {{"&X", 0, 0, 0.0L},
               {"&TCMSYS_CONST_1", 16, 1, 2.0L},
               {"&Y", 32, 0, 0.0L},
               {"&TCMSYS_CONST_3", 48, 1, 1.0L}},
              "worked example");

  // The same compiler is reused; SetText starts a new table. Declared names take indices 0 and 1
  // in list order ("y" first), so 0.5 becomes CONST_2 while the token text keeps source order.
  ASSERT_TRUE(PreprocessSource(compiler, "x+y*0.5", text, "y, x"));
  EXPECT_EQ(text, "&X@ADD&Y@MUL&TCMSYS_CONST_2#######");
  ExpectTable(compiler, {{"&Y", 0, 0, 0.0L}, {"&X", 16, 0, 0.0L}, {"&TCMSYS_CONST_2", 32, 1, 0.5L}},
              "declared parameters");

  // A source of blanks registers nothing.
  ASSERT_TRUE(PreprocessSource(compiler, "  ", text));
  EXPECT_EQ(compiler.Params.Count(), 0);
}

TEST(Preprocess, RegistersOneVariablePerIntegralLevel) {
  TCompile compiler;
  std::string text;
  // The integral variables x, y and t never get entries of their own. Each is replaced by the
  // variable of its level: x and t by FF_X_0, y by FF_X_1. The second top-level integral therefore
  // reuses FF_X_0.
  ASSERT_TRUE(PreprocessSource(compiler, "ff(0,1,x,ff(0,x,y,x*y))+ff(0,2,t,t)", text));
  // Each four-argument integral registers its two bounds and then a constant 1000. The inner upper
  // bound "x" reads FF_X_0, which is registered at index 4 before the inner 1000.
  ExpectTable(compiler,
              {{"&TCMSYS_CONST_0", 0, 1, 0.0L},
               {"&TCMSYS_CONST_1", 16, 1, 1.0L},
               {"&TCMSYS_CONST_2", 32, 1, 1000.0L},
               {"&TCMSYS_CONST_3", 48, 1, 0.0L},
               {"&TCMSYS_CONST_FF_X_0", 64, 0, 0.0L},
               {"&TCMSYS_CONST_5", 80, 1, 1000.0L},
               {"&TCMSYS_CONST_FF_X_1", 96, 0, 0.0L},
               {"&TCMSYS_CONST_7", 112, 1, 0.0L},
               {"&TCMSYS_CONST_8", 128, 1, 2.0L},
               {"&TCMSYS_CONST_9", 144, 1, 1000.0L}},
              "nested and side by side");
}

// `depth` integrals, each inside the body of the one before; the innermost integrates its own
// variable.
std::string NestedIntegrals(int depth) {
  std::string text;
  // Depth 2 gives "ff(0,1,v0,ff(0,1,v1,v1))": each level has its own variable and only the
  // innermost is used.
  for (int i = 0; i < depth; ++i) text.append("ff(0,1,v").append(std::to_string(i)).append(",");
  text.append("v").append(std::to_string(depth - 1));
  text.append(static_cast<std::size_t>(depth), ')');
  return text;
}

TEST(Preprocess, AcceptsIntegralsNestedToLevel127) {
  TCompile compiler;
  std::string text;
  ASSERT_TRUE(PreprocessSource(compiler, NestedIntegrals(128), text));
  // With 128 integrals, levels run 0 to 127. A level appears as four digits in the FF words and as
  // the suffix of the variable name, and no level 128 appears.
  EXPECT_NE(text.find("@TCMSYS_FF_2_0127@"), std::string::npos);
  EXPECT_NE(text.find("&TCMSYS_CONST_FF_X_127@"), std::string::npos);
  EXPECT_EQ(text.find("_0128"), std::string::npos);
  EXPECT_GE(compiler.Params.IndexOf("TCMSYS_CONST_FF_X_127"), 0);
}

TEST(Preprocess, RejectsIntegralsNestedBeyondLevel127) {
  // Level 128 would place its frame past the end of the scratch area.
  TCompile compiler;
  std::string text;
  // One level deeper fails with the integral-format code, and the level counter is still restored.
  EXPECT_FALSE(PreprocessSource(compiler, NestedIntegrals(129), text));
  EXPECT_EQ(compiler.ErrorCode, kErrIntegralFormat);
  EXPECT_EQ(compiler.IntegralLevel, 0);
}

struct BracketCase {
  const char* text;
  bool balanced;
};

// Brackets are counted before comments are stripped, and the depth may never go negative.
TEST(Preprocess, RejectsUnbalancedBracketsFirst) {
  const BracketCase cases[] = {
      {"", true},      {"x", true},      {"(x)", true},   {"((x)-(y))", true}, {"(", false},
      {")", false},    {")x(", false},   {"(x))(", false}, {"((x)", false},    {"{(}x", false},
      {"/*)*/(x", false}, {"x+#(", false},
  };
  for (const BracketCase& c : cases) {
    TCompile compiler;
    std::string text;
    EXPECT_EQ(PreprocessSource(compiler, c.text, text), c.balanced) << c.text;
    // GetError must report 8 for each unbalanced text and 0 for balanced ones.
    EXPECT_EQ(compiler.GetError(), c.balanced ? 0 : 8) << c.text;
  }
}

struct CommentCase {
  const char* text;
  const char* stripped;
};

TEST(StripComments, ReplacesEachCommentByOneSpace) {
  const CommentCase cases[] = {
      {"", " "},
      {"1+2", "1+2 "},
      {"1 {c} + 2", "1   + 2 "},
      {"1/*c*/2", "1 2 "},
      {"A//B\r\nC", "A C "},
      {"A//B\nC", "A"},  // a bare LF does not end a line comment
      {"A//", "A"},
      {"A/B", "A/B "},
      {"A/", "A/ "},
      {"{}{}", "   "},
      {"1 */ } 2", "1 */ } 2 "},
      {"{//}1", " 1 "},
      {"/*{*/}", " } "},
  };
  for (const CommentCase& c : cases) {
    TCompile compiler;
    // Reset gives a clean state, since StripComments is called here without SetText.
    compiler.Reset();
    std::string text = c.text;
    compiler.StripComments(text);
    EXPECT_EQ(compiler.ErrorCode, kErrNone) << c.text;
    EXPECT_EQ(text, c.stripped) << c.text;
  }
}

TEST(StripComments, UnclosedCommentLeavesTheTextUnchanged) {
  for (const char* source : {"{ open", "1 /* open", "1 /*/", "{a}{", "/* { } */ {"}) {
    TCompile compiler;
    compiler.Reset();
    std::string text = source;
    compiler.StripComments(text);
    EXPECT_EQ(compiler.ErrorCode, kErrComment) << source;
    EXPECT_EQ(text, source);
  }
}

// Every short text over the characters the passes react to: pre-processing either succeeds with
// token text or fails with a code, and never reads outside its buffers (the sanitizer build
// checks that).
TEST(Preprocess, SurvivesEveryShortText) {
  // The alphabet has 14 characters, so lengths 1 to 4 give 14 + 196 + 2744 + 38416 = 41370 texts.
  constexpr std::string_view kAlphabet = "FI(),#/*{}-M \r";
  TCompile compiler;
  std::string source;
  std::string text;
  const std::size_t n = kAlphabet.size();
  for (std::size_t length = 1; length <= 4; ++length) {
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < length; ++i) combinations *= n;
    for (std::size_t index = 0; index < combinations; ++index) {
      source.clear();
      // Reads `index` as base-n digits, lowest first: with n = 14, index 15 gives digits 1 and 1,
      // the text "II".
      for (std::size_t rest = index, i = 0; i < length; ++i, rest /= n) source += kAlphabet[rest % n];
      // One compiler is reused; SetText resets it for each text, and its result is not checked, so
      // Preprocess also sees texts that SetText refused.
      compiler.SetText(source, "", false);
      text = compiler.ExprText;
      if (compiler.Preprocess(text)) {
        ASSERT_EQ(compiler.ErrorCode, kErrNone) << source;
        // Any success must end in the seven "#" that close the token text.
        ASSERT_TRUE(text.ends_with("#######")) << source;
      } else {
        ASSERT_NE(compiler.ErrorCode, kErrNone) << source;
      }
      ASSERT_EQ(compiler.IntegralLevel, 0) << source;
    }
  }
}

}  // namespace
}  // namespace kestrum
