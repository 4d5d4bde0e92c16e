#include "workbench/sheet_code.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace kestrum {
namespace {

// Version B of whole-number products with seed 0x000102. The bytes 03 00 01 02 02 00 02 (the
// version and type, the seed, a mask with the operation's row, an empty constraint mask, the
// operation) in RFC 4648 base 32 are "AMAACAQCAABA"; in Crockford's digits "0C0020G20010"; the
// check character is (1·3 + 3·1 + 4·2 + 5·2 + 7·2) mod 32 = 6.
TEST(SheetCode, IsWrittenInGroupsWithItsCheckCharacter) {
  SheetCode code;
  code.Settings = ExerciseSettings::ForType(ExerciseType::kInteger);
  code.Settings.Operation = 2;
  code.Seed = 0x000102;
  code.Version = 1;
  EXPECT_EQ(WriteSheetCode(code), "0C00-20G2-0010-6");
  EXPECT_EQ(ReadSheetCode("0C00-20G2-0010-6"), code);
  // Typed by hand: small letters, no dashes, O for 0.
  EXPECT_EQ(ReadSheetCode("0c0o20g200106"), code);
}

TEST(SheetCode, ManySettingsReadBackAsWritten) {
  std::mt19937 engine(2024);
  const auto draw = [&](int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(engine);
  };
  std::set<std::string> codes;
  for (int i = 0; i < 500; ++i) {
    SheetCode code;
    code.Settings = ExerciseSettings::ForType(static_cast<ExerciseType>(draw(0, 2)));
    ExerciseSettings& s = code.Settings;
    s.Operation = draw(0, 4);
    s.Min1 = draw(0, 1000);
    s.Max1 = s.Min1 + draw(1, kLargestRangeEnd - s.Min1);
    s.Min2 = draw(0, 50);
    s.Max2 = s.Min2 + draw(1, 100);
    s.Places1 = draw(1, kMostPlaces);
    s.Places2 = draw(1, kMostPlaces);
    s.ExactDivision = draw(0, 1) == 1;
    s.AnswerPlaces = draw(0, kMostAnswerPlaces);
    s.Count = draw(0, kMostExercisesAsked);
    s.Constraints.Distinct = draw(0, 1) == 1;
    s.Constraints.Borrow = static_cast<ColumnRule>(draw(0, 2));
    s.Constraints.Reduced = draw(0, 1) == 1;
    if (draw(0, 1) == 1) s.Constraints.AnswerMin = draw(0, 100);
    if (draw(0, 1) == 1) s.Constraints.AnswerMax = kLargestAnswerBound - draw(0, 100);
    s.Mixing = draw(kMixAllFour, kMixMultiplyDivide);
    code.Seed = static_cast<std::uint32_t>(draw(0, kSheetSeedLimit - 1));
    code.Version = draw(0, kMostVersions - 1);
    const std::string text = WriteSheetCode(code);
    EXPECT_EQ(ReadSheetCode(text), code) << text;
    codes.insert(text);
  }
  EXPECT_EQ(codes.size(), 500u);
}

TEST(SheetCode, TheStartValuesOfATypeMakeAShortCode) {
  const SheetCode code{ExerciseSettings::ForType(ExerciseType::kDecimal), 0xFFFFFF, 9};
  const std::string text = WriteSheetCode(code);
  EXPECT_EQ(text.size(), 13u) << text;  // ten digits, the check character, two dashes
  EXPECT_EQ(ReadSheetCode(text), code);
}

TEST(SheetCode, TextsThatAreNoCodeAreRefused) {
  const char* const texts[] = {
      "",
      "0",
      "0C00-20G2-0010-7",   // wrong check character
      "0C00-2G02-0010-6",   // two characters swapped
      "0C00-20G2-0010-06",  // one character too many
      "0C00-20G2-001-6",    // one too few
      "0C00-20G2-0U10-6",   // U is no digit
      "0C00 20G2 0010 6",
      "ZZZZ-ZZZZ-ZZ",
  };
  for (const char* text : texts) EXPECT_FALSE(ReadSheetCode(text).has_value()) << text;
}

TEST(SheetCode, SettingsNoGeneratorCanUseAreRefused) {
  // Fractions with no denominator digits.
  SheetCode code{ExerciseSettings::ForType(ExerciseType::kFraction), 5, 0};
  code.Settings.Places1 = 0;
  EXPECT_FALSE(ReadSheetCode(WriteSheetCode(code)).has_value());
}

}  // namespace
}  // namespace kestrum
