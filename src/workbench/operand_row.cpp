/*
 * Counts and finds a row's allowed values without listing them. CountUpTo adds, for each interval,
 * the difference of two prefix counts of rule-following values. It then takes away each excluded
 * value that is at most x, follows the rule and lies in an interval. FindAllowed binary-searches
 * the row's whole range for the smallest value whose count reaches `wanted`, which relies on
 * CountUpTo never falling as x grows.
 */
#include "workbench/operand_row.h"

#include <algorithm>

namespace kestrum {
namespace {

bool WithinDigits(std::int64_t value, const ColumnDigitBounds& bounds) {
  for (int column = 0; column < kDigitColumns; ++column) {
    // Only the lowest kDigitColumns digits are checked, ones column first; columns past the
    // number's length see digit 0.
    const int digit = static_cast<int>(value % 10);
    if (digit < bounds.Low[column] || digit > bounds.High[column]) return false;
    value /= 10;
  }
  return true;
}

bool FollowsRule(const RowSet& set, std::int64_t value) {
  switch (set.Rule) {
    case RowRule::kPlain:
      return true;
    case RowRule::kMultiples:
      return value % set.Modulus == 0;
    case RowRule::kNonMultiples:
      return value % set.Modulus != 0;
    case RowRule::kWithinDigits:
      return WithinDigits(value, set.Digits);
    case RowRule::kOutsideDigits:
      return !WithinDigits(value, set.Digits);
  }
  return false;
}

// How many of 0 to x follow the row's rule; 0 for x below 0.
std::int64_t RuleCountUpTo(const RowSet& set, std::int64_t x) {
  if (x < 0) return 0;
  switch (set.Rule) {
    case RowRule::kPlain:
      return x + 1;
    case RowRule::kMultiples:
      // 0 counts as a multiple: x = 10 with Modulus 3 gives 0, 3, 6, 9, so 10 / 3 + 1 = 4.
      return x / set.Modulus + 1;
    case RowRule::kNonMultiples:
      // x = 10 with Modulus 3: 11 values minus the 4 multiples gives 7.
      return x - x / set.Modulus;
    case RowRule::kWithinDigits:
      return CountWithinDigits(x, set.Digits);
    case RowRule::kOutsideDigits:
      return x + 1 - CountWithinDigits(x, set.Digits);
  }
  return 0;
}

}  // namespace

std::int64_t CountUpTo(const RowSet& set, std::int64_t x) {
  std::int64_t count = 0;
  for (int i = 0; i < set.PartCount; ++i) {
    const Span& part = set.Parts[i];
    if (x < part.Low) continue;
    // Part 5 to 9 with x = 7 counts the rule's values up to 7 minus those up to 4.
    count += RuleCountUpTo(set, std::min(x, part.High)) - RuleCountUpTo(set, part.Low - 1);
  }
  for (int i = 0; i < set.ExcludedCount; ++i) {
    const std::int64_t value = set.Excluded[i];
    if (value > x || !FollowsRule(set, value)) continue;
    for (int j = 0; j < set.PartCount; ++j) {
      // Once per interval holding the value, as it was counted once per such interval.
      if (set.Parts[j].Holds(value)) --count;
    }
  }
  return count;
}

std::int64_t FindAllowed(const RowSet& set, std::int64_t wanted) {
  // The smallest value with `wanted` allowed values up to it.
  std::int64_t low = set.Parts[0].Low;
  // Takes Parts as ordered low to high with at least one part.
  std::int64_t high = set.Parts[set.PartCount - 1].High;
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    // Moving low or high here needs CountUpTo to never fall as x grows.
    if (CountUpTo(set, middle) >= wanted) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace kestrum
