/*
 * Pins down the function table of a TCompile: 86 built-in entries at fixed indices, with names
 * stored upper-case and prefixed "@". IndexOfFunction finds a name whatever its case and whether
 * or not it has the "@". It reduces integral names that carry a level suffix to their base entry.
 * Aliases follow their entry and share its emitter and argument count. AddFunction extends only
 * the calling object's table, InitFunctions rebuilds the built-in table, and FunctionCount bounds
 * every lookup.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "compiler/front/compiler.h"

namespace kestrum {
namespace {

// Tokens refer to entries by index, so the order is fixed; it is built from the operations and
// their aliases, so every entry is checked.
TEST(FunctionTable, HoldsEightySixEntriesInRegistrationOrder) {
  // An entry's position in this list is the index a token uses for it, so the list must keep the
  // table's order.
  const struct {
    const char* name;
    int argCount;
  } entries[] = {
      {"@ADD", 2}, {"@SUB", 2}, {"@MUL", 2}, {"@DIV", 2}, {"@DIVE", 2}, {"@MOD", 2}, {"@POWER", 2},
      {"@INTPOWER", 2}, {"@MAX", 2}, {"@MIN", 2}, {"@BRACKET", 1}, {"@SQR", 1}, {"@SQR3", 1},
      {"@SQR4", 1}, {"@SQRT", 1}, {"@REV", 1}, {"@SIN", 1}, {"@COS", 1}, {"@TAN", 1}, {"@TG", 1},
      {"@ARCSIN", 1}, {"@ARCCOS", 1}, {"@ARCTAN", 1}, {"@ARCTG", 1}, {"@ARCTAN2", 2},
      {"@ARCTG2", 2}, {"@LN", 1}, {"@LOG", 1}, {"@LOG10", 1}, {"@LOG2", 1},
      {"@TCMSYS_FLD_VALUE", 1}, {"@ABS", 1}, {"@FLOOR", 1}, {"@INT", 1}, {"@TRUNC", 1},
      {"@ROUND", 1}, {"@CEIL", 1}, {"@SGN", 1}, {"@EXP", 1}, {"@CTG", 1}, {"@COT", 1}, {"@SEC", 1},
      {"@CSC", 1}, {"@HYPOT", 2}, {"@TCMSYS_FSTP_VALUE", 2}, {"@TCMSYS_IF_0", 2},
      {"@TCMSYS_IF_1", 2}, {"@SQRADD", 2}, {"@SINH", 1}, {"@COSH", 1}, {"@TANH", 1}, {"@TGH", 1},
      {"@ARCCOSH", 1}, {"@ARCSINH", 1}, {"@ARCTANH", 1}, {"@ARCTGH", 1}, {"@SECH", 1},
      {"@CSCH", 1}, {"@CTGH", 1}, {"@COTH", 1}, {"@ARCSEC", 1}, {"@ARCCSC", 1}, {"@ARCCTG", 1},
      {"@ARCCOT", 1}, {"@ARCSECH", 1}, {"@ASECH", 1}, {"@ARCCSCH", 1}, {"@ACSCH", 1},
      {"@ARCCOTH", 1}, {"@ACOTH", 1}, {"@RND", 1}, {"@RAND", 1}, {"@RANDOM", 1},
      {"@TCMSYS_FF_0", 2}, {"@TCMSYS_FF_1", 2}, {"@TCMSYS_FF_2", 2}, {"@AND", 2}, {"@OR", 2},
      {"@XOR", 2}, {"@NOT", 1}, {"@TCMSYS_BOOLEANEQ", 2}, {"@TCMSYS_BOOLEANNE", 2},
      {"@TCMSYS_BOOLEANLT", 2}, {"@TCMSYS_BOOLEANGT", 2}, {"@TCMSYS_BOOLEANLE", 2},
      {"@TCMSYS_BOOLEANGE", 2},
  };
  TCompile compiler;
  ASSERT_EQ(compiler.FunctionCount, 86);
  // Both counts are checked first so the loop below covers every entry and no more.
  ASSERT_EQ(std::size(entries), 86u);
  for (int i = 0; i < 86; ++i) {
    EXPECT_EQ(compiler.Functions[i].Name, entries[i].name) << i;
    EXPECT_EQ(compiler.Functions[i].ArgCount, entries[i].argCount) << entries[i].name;
  }
  // The slot just past the last built-in entry is empty, with no name and zero arguments;
  // AddFunction fills it next.
  EXPECT_EQ(compiler.Functions[86].ArgCount, 0);
  EXPECT_TRUE(compiler.Functions[86].Name.empty());
}

struct LookupCase {
  const char* name;
  int index;  // -1: not a function
};

TEST(FunctionTable, LooksUpNamesWhateverTheirCaseAndPrefix) {
  // An integral name with a level suffix, such as "TCMSYS_FF_0_0007", finds its base at 73. The
  // suffix is not checked for digits ("tcmsys_ff_1_x" gives 74). A base not in the table
  // ("TCMSYS_FF_9") gives -1, and a name must match a whole entry, so "TCMSYS_FSTP_VALUES" gives
  // -1.
  const LookupCase cases[] = {
      {"sin", 16}, {"Sin", 16}, {"SIN", 16}, {"@sin", 16}, {"@SIN", 16},
      {"add", 0}, {"tg", 19}, {"TG", 19}, {"log10", 28}, {"int", 33},
      {"asech", 65}, {"ACSCH", 67}, {"acoth", 69}, {"random", 72},
      {"TCMSYS_FF_0_0007", 73}, {"@TCmSYS_FF_2_0000", 75}, {"tcmsys_ff_1_x", 74},
      {"TCMSYS_FF_9", -1}, {"TCMSYS_FF_", -1}, {"@TCMSYS_FF_", -1}, {"TCMSYS_FF_0", 73},
      {"ARCCTGH", -1}, {"x", -1}, {"", -1}, {"@", -1}, {"sinx", -1},
      // the shortest and the longest names, and one character past the longest
      {"ln", 26}, {"@or", 77}, {"tcmsys_fstp_value", 44}, {"TCMSYS_FSTP_VALUES", -1},
  };
  TCompile compiler;
  for (const LookupCase& c : cases) {
    EXPECT_EQ(compiler.IndexOfFunction(c.name), c.index) << c.name;
    EXPECT_EQ(compiler.IsFunction(c.name), c.index >= 0) << c.name;
  }
}

TEST(FunctionTable, AliasesShareTheRoutineOfTheirEntry) {
  const std::pair<const char*, const char*> aliases[] = {
      {"tg", "tan"},       {"arctg", "arctan"},   {"arctg2", "arctan2"}, {"log10", "log"},
      {"int", "floor"},    {"cot", "ctg"},        {"tgh", "tanh"},       {"arctgh", "arctanh"},
      {"coth", "ctgh"},    {"arccot", "arcctg"},  {"asech", "arcsech"},  {"acsch", "arccsch"},
      {"acoth", "arccoth"}, {"rand", "rnd"},      {"random", "rnd"},
  };
  TCompile compiler;
  for (const auto& [alias, entry] : aliases) {
    const int a = compiler.IndexOfFunction(alias);
    const int e = compiler.IndexOfFunction(entry);
    ASSERT_GE(a, 0) << alias;
    ASSERT_GE(e, 0) << entry;
    // An alias is always registered after the entry it copies, so a lookup of either name stops at
    // its own index.
    EXPECT_LT(e, a) << alias;
    EXPECT_EQ(compiler.Functions[a].Emitter, compiler.Functions[e].Emitter) << alias;
    EXPECT_EQ(compiler.Functions[a].ArgCount, compiler.Functions[e].ArgCount) << alias;
  }
}

TEST(FunctionTable, IntegralNamesReduceToTheirBase) {
  EXPECT_TRUE(TCompile::IsIntegralName("TCMSYS_FF_0_0007"));
  EXPECT_TRUE(TCompile::IsIntegralName("@tcmsys_ff_1_0000"));
  EXPECT_TRUE(TCompile::IsIntegralName("TCMSYS_FF_9"));
  EXPECT_FALSE(TCompile::IsIntegralName("TCMSYS_FF_"));
  // "TCMSYS_FF_" has 10 characters and is rejected, while "@TCMSYS_FF_" has 11 and qualifies.
  EXPECT_TRUE(TCompile::IsIntegralName("@TCMSYS_FF_"));  // longer than 10, so it qualifies
  EXPECT_FALSE(TCompile::IsIntegralName("@TCMSYS_IF_0"));
  // The base name always carries the "@" and ends before the level suffix: "TCMSYS_FF_2_0000"
  // becomes "@TCMSYS_FF_2".
  EXPECT_EQ(TCompile::IntegralBaseName("@TCMSYS_FF_1_0003"), "@TCMSYS_FF_1");
  EXPECT_EQ(TCompile::IntegralBaseName("TCMSYS_FF_2_0000"), "@TCMSYS_FF_2");
}

// Objects share the built-in entries; one that registers an entry of its own must not change
// what any other object finds, and must still find the built-in names first.
TEST(FunctionTable, AnEntryRegisteredByOneObjectStaysInIt) {
  TCompile first;
  // The names are stored upper-case as "@TWICE" at 86 and "@SIN" at 87. The second is a duplicate,
  // so lookup still stops at the built-in 16.
  first.AddFunction("@Twice", Operation::kSqr, 1);
  first.AddFunction("@Sin", Operation::kCos, 1);
  EXPECT_EQ(first.FunctionCount, 88);
  EXPECT_EQ(first.Functions[86].Name, "@TWICE");
  EXPECT_EQ(first.IndexOfFunction("twice"), 86);
  EXPECT_EQ(first.IndexOfFunction("sin"), 16);  // the first entry of a name wins
  EXPECT_EQ(first.IndexOfFunction("TCMSYS_FF_1_0002"), 74);

  TCompile second;
  EXPECT_EQ(second.FunctionCount, 86);
  EXPECT_TRUE(second.Functions[86].Name.empty());
  EXPECT_EQ(second.IndexOfFunction("twice"), -1);
  // Adding "@Sin" with kCos left the built-in entry 16 on kSin, in the object that added it as
  // well.
  EXPECT_EQ(first.Functions[16].Emitter, Operation::kSin);

  // InitFunctions drops the object's own entries and brings the count back to the 86 built-ins.
  first.InitFunctions();
  EXPECT_EQ(first.FunctionCount, 86);
  EXPECT_EQ(first.IndexOfFunction("twice"), -1);
}

// A count below the table's size hides the entries above it, as in a table filled to there.
TEST(FunctionTable, LooksOnlyAtTheCountedEntries) {
  TCompile compiler;
  // With a count of 17, only indices 0 to 16 are searched. sin at 16 is found, and cos at 17 lies
  // just outside.
  compiler.FunctionCount = 17;
  EXPECT_EQ(compiler.IndexOfFunction("sin"), 16);
  EXPECT_EQ(compiler.IndexOfFunction("cos"), -1);
}

}  // namespace
}  // namespace kestrum
