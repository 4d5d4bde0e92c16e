/*
 * Checks RowSet counting and lookup against a list built by brute force. ListByHand walks each
 * part's span, drops excluded values and keeps those that pass a rule given as a lambda. For each
 * rule, CountUpTo must match that list's length, and FindAllowed must return the list in order for
 * ranks 1, 2 and so on.
 */
#include "workbench/operand_row.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrum {
namespace {

// The row's allowed values by testing each number of its parts against the rule by hand.
std::vector<std::int64_t> ListByHand(const RowSet& set, bool (*rule)(std::int64_t)) {
  std::vector<std::int64_t> values;
  for (int i = 0; i < set.PartCount; ++i) {
    for (std::int64_t v = set.Parts[i].Low; v <= set.Parts[i].High; ++v) {
      bool excluded = false;
      for (int j = 0; j < set.ExcludedCount; ++j) excluded = excluded || set.Excluded[j] == v;
      if (!excluded && rule(v)) values.push_back(v);
    }
  }
  return values;
}

TEST(OperandRow, CountsAndFindsEveryAllowedValue) {
  RowSet plain;
  plain.Parts = {Span{3, 40}, Span{60, 75}};
  plain.PartCount = 2;
  // 50 lies in neither part, so only 7 and 61 actually remove values.
  plain.Excluded = {7, 50, 61};
  plain.ExcludedCount = 3;

  RowSet multiples = plain;
  multiples.Rule = RowRule::kMultiples;
  multiples.Modulus = 7;
  RowSet others = multiples;
  others.Rule = RowRule::kNonMultiples;

  // b = 37: a + 37 carries nowhere when a's units are 0 to 2 and its tens 0 to 6.
  RowSet noCarry = plain;
  noCarry.Rule = RowRule::kWithinDigits;
  noCarry.Digits = NoCarryBounds(37);
  RowSet carry = noCarry;
  carry.Rule = RowRule::kOutsideDigits;

  const struct {
    const RowSet* set;
    bool (*rule)(std::int64_t);
  } cases[] = {
      {&plain, [](std::int64_t) { return true; }},
      {&multiples, [](std::int64_t v) { return v % 7 == 0; }},
      {&others, [](std::int64_t v) { return v % 7 != 0; }},
      {&noCarry, [](std::int64_t v) { return v % 10 <= 2 && v / 10 <= 6; }},
      {&carry, [](std::int64_t v) { return !(v % 10 <= 2 && v / 10 <= 6); }},
  };
  for (const auto& c : cases) {
    const std::vector<std::int64_t> values = ListByHand(*c.set, c.rule);
    ASSERT_FALSE(values.empty());
    // A bound of 1000 lies above every part, so every allowed value is counted; 2 lies below the
    // lowest value 3, so none are.
    EXPECT_EQ(CountUpTo(*c.set, 1000), static_cast<std::int64_t>(values.size()));
    EXPECT_EQ(CountUpTo(*c.set, 2), 0);
    for (std::size_t k = 0; k < values.size(); ++k) {
      // The rank is 1-based: rank 1 gives the smallest allowed value.
      EXPECT_EQ(FindAllowed(*c.set, static_cast<std::int64_t>(k) + 1), values[k]) << k;
    }
  }
}

}  // namespace
}  // namespace kestrum
