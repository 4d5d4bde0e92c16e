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

}  // namespace
}  // namespace kestrum
