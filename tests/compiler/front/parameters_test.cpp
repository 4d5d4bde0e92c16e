/*
 * Tests the parameter table that TCompile::SetText builds from a comma-separated list. It covers
 * which lists are accepted, how names are stored (upper case with a leading "&", one 16-byte slot
 * per entry) and the starting values of preset names. It also covers lookups that ignore case and
 * the "&", constants named after their index, growth of the value area, and lookups in short and
 * long tables. Each test works on a fresh TCompile, and the later tests show that a new SetText
 * call starts an empty table.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "compiler/front/compiler.h"

namespace kestrum {
namespace {

// One parameter list, whether SetText should accept it, and the entry names it should leave in the
// table, in order.
struct ListCase {
  const char* list;
  bool accepted;
  std::vector<std::string> names;
};

TEST(ParameterList, AcceptsNamesSeparatedByCommasWithBlanksAnywhere) {
  // Duplicates that differ only in case collapse to one entry ("a,A" gives only "&A"). A trailing
  // comma is accepted, but a leading or doubled comma, a blank between names, another separator,
  // or a name starting with a digit is not. Every rejected case expects an empty table.
  const ListCase cases[] = {
      {"", true, {}},
      {"x, y ,z", true, {"&X", "&Y", "&Z"}},
      {"a,b,", true, {"&A", "&B"}},
      {"\ta\r\n,\n_b1 ", true, {"&A", "&_B1"}},
      {"a,A", true, {"&A"}},
      {",a", false, {}},
      {"a,,b", false, {}},
      {"a b", false, {}},
      {"a;b", false, {}},
      {"1a", false, {}},
      {"a,1", false, {}},
  };
  for (const ListCase& c : cases) {
    TCompile compiler;
    // The expression text is empty, so only the list is read. Even a rejected list must leave
    // GetError at 0, so a refusal here is told only by the return value.
    EXPECT_EQ(compiler.SetText("", c.list, false), c.accepted) << c.list;
    EXPECT_EQ(compiler.GetError(), 0) << c.list;
    ASSERT_EQ(compiler.Params.Count(), static_cast<int>(c.names.size())) << c.list;
    for (int i = 0; i < compiler.Params.Count(); ++i) {
      EXPECT_EQ(compiler.Params[i].Name, c.names[i]) << c.list;
      // Slots are 16 bytes apart in list order: the third name, "&Z", sits at offset 32.
      EXPECT_EQ(compiler.Params[i].Offset, 16 * i) << c.list;
    }
  }
}

// The 80-bit pattern of a slot: sign-and-exponent word, then the significand.
std::pair<std::uint16_t, std::uint64_t> SlotPattern(const std::uint8_t* slot) {
  std::uint64_t significand = 0;
  std::uint16_t exponent = 0;
  // The significand is read from the first 8 bytes of the slot and the exponent word from the next
  // 2. memcpy reads them without needing the slot to be aligned.
  std::memcpy(&significand, slot, 8);
  std::memcpy(&exponent, slot + 8, 2);
  return {exponent, significand};
}

TEST(ParameterTable, NamedConstantsStartWithTheirExactPatterns) {
  struct PatternCase {
    const char* name;
    std::uint16_t exponent;
    std::uint64_t significand;
    int isConstant;
  };
  // pi, true and false are marked constant, while e starts with a preset value but stays an
  // ordinary parameter. x has no preset and starts with both words zero.
  const PatternCase cases[] = {
      {"pi", 0x4000, 0xC90FDAA22168C235ull, 1},
      {"e", 0x4000, 0xADF85458A2BB4A9Bull, 0},
      {"true", 0x3FFF, 0x8000000000000000ull, 1},
      {"false", 0, 0, 1},
      {"x", 0, 0, 0},
  };
  TCompile compiler;
  // Declaring the preset names in the list is what creates their entries; their values are already
  // in place after SetText.
  ASSERT_TRUE(compiler.SetText("", "pi,e,true,false,x", false));
  for (const PatternCase& c : cases) {
    const int index = compiler.Params.IndexOf(c.name);
    ASSERT_GE(index, 0) << c.name;
    const auto [exponent, significand] = SlotPattern(compiler.GetParamAddress(c.name));
    EXPECT_EQ(exponent, c.exponent) << c.name;
    EXPECT_EQ(significand, c.significand) << c.name;
    EXPECT_EQ(compiler.Params[index].IsConstant, c.isConstant) << c.name;
    // IndexOfConstant finds only entries marked constant, so it gives -1 for e and x even though
    // IndexOf finds them.
    EXPECT_EQ(compiler.Params.IndexOfConstant(c.name), c.isConstant ? index : -1) << c.name;
  }
  // Exact equality with long double literals means the stored patterns must be the correctly
  // rounded values.
  EXPECT_EQ(compiler.Params.Value(compiler.Params.IndexOf("pi")), 3.14159265358979323846264338327950288L);
  EXPECT_EQ(compiler.Params.Value(compiler.Params.IndexOf("e")), 2.71828182845904523536028747135266250L);
}

TEST(ParameterTable, LookupsIgnoreCaseAndThePrefix) {
  TCompile compiler;
  ASSERT_TRUE(compiler.SetText("", "Alpha", false));
  const std::uint8_t* slot = compiler.GetParamAddress("alpha");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(compiler.GetParamAddress("&ALPHA"), slot);
  EXPECT_EQ(compiler.GetParamAddress("&alpha"), slot);
  EXPECT_EQ(compiler.GetParamAddress("beta"), nullptr);
  EXPECT_EQ(compiler.GetParamAddress(""), nullptr);
  EXPECT_EQ(compiler.Params.IndexOf(""), -1);
  // Add refuses an empty name and a name already present in any case, and the refused adds leave
  // the count at 1.
  EXPECT_EQ(compiler.Params.Add(""), -1);
  EXPECT_EQ(compiler.Params.Add("ALPHA"), -1);
  EXPECT_EQ(compiler.Params.Count(), 1);
}

TEST(ParameterTable, ConstantsAreNamedByTheirIndex) {
  TCompile compiler;
  ASSERT_TRUE(compiler.SetText("", "x", false));
  // x holds index 0, so the first constant gets 1. Equal values are not merged: the second 2.5
  // gets its own entry, 2.
  EXPECT_EQ(compiler.AddConstant(2.5L), 1);
  EXPECT_EQ(compiler.AddConstant(2.5L), 2);
  EXPECT_EQ(compiler.ParamName(1), "&TCMSYS_CONST_1");
  EXPECT_EQ(compiler.ParamName(2), "&TCMSYS_CONST_2");
  EXPECT_EQ(compiler.Params.Value(2), 2.5L);
  const struct {
    const char* name;
    int index;
  } lookups[] = {
      {"tcmsys_const_2", 2}, {"&TCMSYS_CONST_1", 1}, {"TCMSYS_CONST_01", -1},
      {"TCMSYS_CONST_3", -1}, {"TCMSYS_CONST_0", -1}, {"TCMSYS_CONST_99999999999", -1},
      {"x", -1},
  };
  // IndexOfConstant reads the index out of the name. Case and the "&" do not matter, but a leading
  // zero, an index past the table, an index that overflows, and index 0 (a parameter here) all
  // give -1, as does a plain name.
  for (const auto& c : lookups) EXPECT_EQ(compiler.Params.IndexOfConstant(c.name), c.index) << c.name;
  // IndexOf goes by stored names, and entry 0 is named "&X", so a generated name for index 0 is
  // not found.
  EXPECT_EQ(compiler.Params.IndexOf("TCMSYS_CONST_0"), -1);  // entry 0 is the parameter X
}

TEST(ParameterTable, GrowsTheValueAreaAtTheSixtyFirstRegistration) {
  TCompile compiler;
  ASSERT_TRUE(compiler.SetText("", "", false));
  // 60 registrations still fit the starting 1024-byte value area; the 61st makes it 2048 bytes.
  for (int i = 0; i < 60; ++i) compiler.AddConstant(i);
  EXPECT_EQ(compiler.Params.ValueArea().Size(), 1024u);
  compiler.AddConstant(60);
  EXPECT_EQ(compiler.Params.ValueArea().Size(), 2048u);
  for (int i = 0; i < compiler.Params.Count(); ++i) {
    // After the area grows, SlotAddress must still equal the low 32 bits of ValueAddress for every
    // entry, and every value must still read back.
    EXPECT_EQ(compiler.Params.SlotAddress(i),
              static_cast<std::uint32_t>(
                  reinterpret_cast<std::uintptr_t>(compiler.Params.ValueAddress(i))));
    EXPECT_EQ(compiler.Params.Value(i), i);
  }
  while (compiler.Params.Count() < 1023) compiler.AddConstant(compiler.Params.Count());
  EXPECT_EQ(compiler.Params.Value(1022), 1022);
  EXPECT_EQ(compiler.Params.Value(7), 7);
  // Resetting with a new text returns the value area to 1024 bytes.
  ASSERT_TRUE(compiler.SetText("", "", false));
  EXPECT_EQ(compiler.Params.ValueArea().Size(), 1024u);
}

// Short tables are scanned by length and first eight characters before the rest is compared:
// names that agree in all of that must still be told apart by their later characters.
TEST(ParameterTable, ShortTablesTellNamesApartPastTheirEighthCharacter) {
  TCompile compiler;
  // The first three names share the characters "velocity"; "velocity_a" and "velocity_b" also
  // share their length of 10, so only their tenth character separates them.
  ASSERT_TRUE(compiler.SetText("", "velocity_a, velocity_b, velocity, v, _", false));
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"velocity_a", 0}, {"VELOCITY_B", 1}, {"&Velocity_b", 1}, {"velocity", 2},
      {"&VELOCITY", 2},  {"v", 3},          {"&v", 3},          {"_", 4},
      {"velocity_c", -1}, {"velocity_", -1}, {"velocit", -1},   {"w", -1},
      {"&&v", -1},       {"&", -1},
  };
  // "velocity_" matches the length of no entry and "velocit" is one character short. "&&v" shows
  // that only one leading "&" is dropped.
  for (const auto& c : cases) EXPECT_EQ(compiler.Params.IndexOf(c.name), c.index) << c.name;
}

// Long tables are looked up through a hash index: names are found in any case, with or without
// "&", entries registered after a lookup are found too, and a new text starts an empty table.
TEST(ParameterTable, LongTablesFindEveryNameInAnyCase) {
  std::string list;
  // Builds "p0,p1,...,p99", 100 names, with p0 at index 0 and p99 at index 99.
  for (int i = 0; i < 100; ++i) list.append(i == 0 ? "" : ",").append("p").append(std::to_string(i));
  TCompile compiler;
  ASSERT_TRUE(compiler.SetText("p7+q", list, false));
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"p0", 0}, {"P99", 99}, {"&p42", 42}, {"&P42", 42}, {"p100", -1}, {"p", -1}, {"&", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(compiler.Params.IndexOf(c.name), c.index) << c.name;
  EXPECT_EQ(compiler.Params.IndexOf("late"), -1);
  // A name added after lookups have run must be found in the index too, in any case.
  const int late = compiler.Params.Add("late");
  EXPECT_EQ(compiler.Params.IndexOf("LATE"), late);
  EXPECT_EQ(compiler.AddConstant(2.5L), late + 1);
  // A constant added after the hash lookups is also found by IndexOfConstant under the name
  // ParamName gives it.
  EXPECT_EQ(compiler.Params.IndexOfConstant(compiler.ParamName(late + 1)), late + 1);
  // A new text with an empty list must drop both the listed names and the late one.
  ASSERT_TRUE(compiler.SetText("1", "", false));
  EXPECT_EQ(compiler.Params.IndexOf("p7"), -1);
  EXPECT_EQ(compiler.Params.IndexOf("late"), -1);
}

}  // namespace
}  // namespace kestrum
