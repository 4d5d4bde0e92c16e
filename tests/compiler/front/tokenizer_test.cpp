/*
 * Tests the lowest reading steps. ScanNumber and ScanIdentifier take a text and a 1-based start
 * position and return the 1-based position of the last character they match, or 0 if nothing
 * matches. Tokenize reads normalised text ending in "#", writes token text that TokenText returns,
 * and registers literals and parameters in the table. It stops at its first error, keeping the
 * tokens read so far and leaving a code for GetError.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "compiler/front/compiler.h"

namespace kestrum {
namespace {

TEST(ScanNumber, FindsTheLongestNumberOrNone) {
  const std::pair<const char*, int> cases[] = {
      {"12", 2},   {"12.", 3},   {"12.5", 4}, {".5", 2},   {"1E5", 3},  {"1.E5", 4},
      {"1.5E-3", 6}, {"1e+7x", 4}, {".", 0},  {".E5", 0},  {"2E", 0},   {"2E+", 0},
      {"1.2.3", 3}, {"7+1", 1},   {"x", 0},   {"", 0},
  };
  // A dangling exponent means no number at all: "2E" and "2E+" give 0, not the length of "2".
  // "1.2.3" stops after "1.2", and "1e+7x" ends before the "x".
  for (const auto& [text, end] : cases) EXPECT_EQ(TCompile::ScanNumber(text, 1), end) << text;
}

TEST(ScanIdentifier, StopsAtTheRightCharacter) {
  EXPECT_EQ(TCompile::ScanIdentifier("ABC+1", 1), 3);
  EXPECT_EQ(TCompile::ScanIdentifier("_A1", 1), 3);
  EXPECT_EQ(TCompile::ScanIdentifier("1A", 1), 0);
  // Starting at position 3 of "X+Y" reads "Y" alone and returns 3.
  EXPECT_EQ(TCompile::ScanIdentifier("X+Y", 3), 3);
}

struct TokenizeCase {
  const char* input;  // normalised text, as the tokenizer receives it
  const char* tokens;  // the token text of the tokens read, up to an error
  int error;
};

// The token text of what the tokenizer read from `input`, without the closing run of "#".
std::string TokenTextOf(TCompile& compiler, std::string_view input) {
  compiler.Tokenize(input);
  std::string text = compiler.TokenText();
  // Drops the last seven characters, the closing run of "#" written after the tokens.
  return text.substr(0, text.size() - 7);
}

TEST(Tokenize, TurnsNormalisedTextIntoTokens) {
  // Reading ignores case. "2X" gives two operands with no operator between them, "==" gives two EQ
  // words, and "=<" gives EQ then LT. When an error stops the reading, the tokens before it
  // remain: "1+.E5#" keeps "&TCMSYS_CONST_0@ADD".
  const TokenizeCase cases[] = {
      {"SIN(X)#", "@SIN&X@)", 0},
      {"sin(x)#", "@SIN&X@)", 0},
      {"(1)MAX(2)#", "@BRACKET&TCMSYS_CONST_0@)@MAX@BRACKET&TCMSYS_CONST_1@)", 0},
      {"BRACKET(2)#", "@BRACKET&TCMSYS_CONST_0@)", 0},
      {"X2#", "&X2", 0},
      {"2X#", "&TCMSYS_CONST_0&X", 0},
      {"A==B#", "&A@TCMSYS_BOOLEANEQ@TCMSYS_BOOLEANEQ&B", 0},
      {"A<>B<=C>=D<E>F=<G#",
       "&A@TCMSYS_BOOLEANNE&B@TCMSYS_BOOLEANLE&C@TCMSYS_BOOLEANGE&D@TCMSYS_BOOLEANLT&E"
       "@TCMSYS_BOOLEANGT&F@TCMSYS_BOOLEANEQ@TCMSYS_BOOLEANLT&G",
       0},
      {"A%B*C+D-E/F\\G^H#", "&A@MOD&B@MUL&C@ADD&D@SUB&E@DIV&F@DIVE&G@POWER&H", 0},
      {"1.2.3#", "&TCMSYS_CONST_0&TCMSYS_CONST_1", 0},
      {"#", "", 0},
      {"", "", 0},
      {".#", "", 13},
      {"2E#", "", 13},
      {"1+.E5#", "&TCMSYS_CONST_0@ADD", 13},
      {"SIN X#", "@SIN", 15},
      {"A;B#", "&A", 15},
      {"A\xB3\xCB" "B#", "&A", 15},
      {"1E5000#", "", 15},
  };
  for (const TokenizeCase& c : cases) {
    // A fresh, reset compiler per case makes literal numbering start at 0.
    TCompile compiler;
    ASSERT_TRUE(compiler.SetText("", "", false));
    EXPECT_EQ(TokenTextOf(compiler, c.input), c.tokens) << c.input;
    EXPECT_EQ(compiler.GetError(), c.error) << c.input;
  }
}

TEST(Tokenize, RegistersEveryLiteralAndParameter) {
  TCompile compiler;
  ASSERT_TRUE(compiler.SetText("", "", false));
  // X takes index 0 and its second use adds nothing; each literal gets its own entry, giving 4
  // entries in all.
  compiler.Tokenize("X+1.5E-3+.5+12.+X#");
  ASSERT_EQ(compiler.GetError(), 0);
  ASSERT_EQ(compiler.Params.Count(), 4);
  EXPECT_EQ(compiler.Params[0].Name, "&X");
  EXPECT_EQ(compiler.Params.Value(1), 1.5E-3L);
  EXPECT_EQ(compiler.Params.Value(2), 0.5L);
  EXPECT_EQ(compiler.Params.Value(3), 12.0L);
  EXPECT_EQ(compiler.Params[3].IsConstant, 1);
}

TEST(Tokenize, PrefersTheFunctionOverADeclaredParameterOfTheSameName) {
  TCompile compiler;
  ASSERT_TRUE(compiler.SetText("", "sin", false));
  // "sin" is declared and holds index 0, yet "SIN(" reads as the function. The literal 1 therefore
  // becomes CONST_1, since the parameter took index 0.
  EXPECT_EQ(TokenTextOf(compiler, "SIN(1)#"), "@SIN&TCMSYS_CONST_1@)");
}

TEST(Tokenize, ReadsLiteralsToTheLastBitWhateverTheLocale) {
  TCompile compiler;
  ASSERT_TRUE(compiler.SetText("", "", false));
  compiler.Tokenize("0.1+3.14159265358979323846264338327950288#");
  ASSERT_EQ(compiler.GetError(), 0);
  EXPECT_EQ(compiler.Params.Value(0), 0.1L);
  // Exact long double equality: the literals must be converted to the last bit.
  EXPECT_EQ(compiler.Params.Value(1), 3.14159265358979323846264338327950288L);
}

// Short literals are converted without the C library; their value must still be the correctly
// rounded one that strtold gives, up to the edges of that path (18 significant digits, powers of
// ten up to 27) and beyond them.
TEST(Tokenize, ReadsShortLiteralsExactlyAsAFullConversion) {
  // The list runs up to and past the short path's edges: 18 and 19 significant digits, powers of
  // ten 27 and 28, long runs of leading zeros, extra digits past what the value can hold, a zero
  // with a huge exponent, and exponents near the long double range limits.
  const char* const literals[] = {
      "0",     "0.0",   "000.000", "7",       "0.1",     "123.123",  "111.111", "333.333",
      "1.23",  "8.25",  "2.5E3",   "2.5e-3",  "1E27",    "1E-27",    "3E28",    "3E-28",
      "0.000000000000000000000000001", "123456789012345678", "0.123456789012345678",
      "1234567890123456789", "9999999999999999999.5", "12345678901234567890123", "5E+0004",
      "0E5000", "1E4931", "1E-4900", "4.0000000000000000000001", "00000000000000000000001.5",
  };
  for (const char* literal : literals) {
    TCompile compiler;
    ASSERT_TRUE(compiler.SetText("", "", false));
    const std::string input = std::string(literal) + "#";
    compiler.Tokenize(input);
    ASSERT_EQ(compiler.GetError(), 0) << literal;
    const Extended value = compiler.Params.Value(0);
    const Extended expected = std::strtold(literal, nullptr);
    // Only the first 10 bytes, the 80-bit value, are compared, so bytes past it in the long double
    // do not matter. A bitwise compare also separates values that == treats as equal.
    EXPECT_EQ(std::memcmp(&value, &expected, 10), 0) << literal;
  }
}

}  // namespace
}  // namespace kestrum
