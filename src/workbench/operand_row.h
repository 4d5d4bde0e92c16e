// The allowed first operands of one row of a whole-number or decimal space (scaled_space.h): at
// most two intervals, thinned by one rule, without up to three single values. Counting the
// allowed values up to some x takes a few steps for every rule, so a row is counted, and its
// k-th value found, without listing it.
#pragma once

#include <array>
#include <cstdint>

#include "workbench/column_digits.h"

namespace kestrum {

// The whole numbers from Low to High.
struct Span {
  std::int64_t Low;
  std::int64_t High;
  bool Holds(std::int64_t value) const { return value >= Low && value <= High; }
  bool Empty() const { return Low > High; }
};

enum class RowRule {
  kPlain,
  kMultiples,     // of Modulus
  kNonMultiples,  // of Modulus
  kWithinDigits,  // every digit within Digits
  kOutsideDigits, // some digit outside Digits
};

struct RowSet {
  std::array<Span, 2> Parts{};
  int PartCount = 0;
  RowRule Rule = RowRule::kPlain;
  std::int64_t Modulus = 1;
  ColumnDigitBounds Digits;
  std::array<std::int64_t, 3> Excluded{};
  int ExcludedCount = 0;
};

// How many allowed values of the row are at most x.
std::int64_t CountUpTo(const RowSet& set, std::int64_t x);

// The allowed value with `wanted` - 1 allowed values below it; `wanted` is from 1 to the row's
// count.
std::int64_t FindAllowed(const RowSet& set, std::int64_t wanted);

}  // namespace kestrum
