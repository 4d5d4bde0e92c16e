#include <gtest/gtest.h>

#include "compiler/front/compiler.h"

namespace kestrum {
namespace {

TEST(FunctionTable, HoldsEightySixEntriesInRegistrationOrder) {
  TCompile compiler;
  ASSERT_EQ(compiler.FunctionCount, 86);
  EXPECT_EQ(compiler.Functions[0].Name, "@ADD");
  EXPECT_EQ(compiler.Functions[16].Name, "@SIN");
  EXPECT_EQ(compiler.Functions[85].Name, "@TCMSYS_BOOLEANGE");
  EXPECT_EQ(compiler.Functions[86].ArgCount, 0);
  EXPECT_TRUE(compiler.Functions[86].Name.empty());
}

struct LookupCase {
  const char* name;
  int index;  // -1: not a function
};

TEST(FunctionTable, LooksUpNamesWhateverTheirCaseAndPrefix) {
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
  EXPECT_TRUE(TCompile::IsIntegralName("@TCMSYS_FF_"));  // longer than 10, so it qualifies
  EXPECT_FALSE(TCompile::IsIntegralName("@TCMSYS_IF_0"));
  EXPECT_EQ(TCompile::IntegralBaseName("@TCMSYS_FF_1_0003"), "@TCMSYS_FF_1");
  EXPECT_EQ(TCompile::IntegralBaseName("TCMSYS_FF_2_0000"), "@TCMSYS_FF_2");
}

// Objects share the built-in entries; one that registers an entry of its own must not change
// what any other object finds, and must still find the built-in names first.
TEST(FunctionTable, AnEntryRegisteredByOneObjectStaysInIt) {
  TCompile first;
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
  EXPECT_EQ(first.Functions[16].Emitter, Operation::kSin);

  first.InitFunctions();
  EXPECT_EQ(first.FunctionCount, 86);
  EXPECT_EQ(first.IndexOfFunction("twice"), -1);
}

// A count below the table's size hides the entries above it, as in a table filled to there.
TEST(FunctionTable, LooksOnlyAtTheCountedEntries) {
  TCompile compiler;
  compiler.FunctionCount = 17;
  EXPECT_EQ(compiler.IndexOfFunction("sin"), 16);
  EXPECT_EQ(compiler.IndexOfFunction("cos"), -1);
}

}  // namespace
}  // namespace kestrum
