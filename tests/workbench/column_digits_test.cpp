#include "workbench/column_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrum {
namespace {

// Counted by writing every number out and comparing digits with the bounds.
std::int64_t CountByHand(std::int64_t x, const ColumnDigitBounds& bounds) {
  std::int64_t count = 0;
  for (std::int64_t value = 0; value <= x; ++value) {
    std::int64_t rest = value;
    bool within = true;
    for (int column = 0; column < kDigitColumns; ++column, rest /= 10) {
      const int digit = static_cast<int>(rest % 10);
      within = within && digit >= bounds.Low[column] && digit <= bounds.High[column];
    }
    count += within;
  }
  return count;
}

TEST(ColumnDigits, CountsMatchCountingEveryNumber) {
  for (const std::int64_t b : {0, 1, 9, 37, 405, 999, 5050}) {
    for (const ColumnDigitBounds& bounds : {NoCarryBounds(b), NoBorrowBounds(b)}) {
      for (const std::int64_t x : {-1, 0, 8, 99, 100, 409, 1234, 9999, 20000}) {
        EXPECT_EQ(CountWithinDigits(x, bounds), CountByHand(x, bounds)) << b << " " << x;
      }
    }
  }
}

TEST(ColumnDigits, TheBoundsFollowTheOtherOperandsDigits) {
  // 37: units 7, tens 3. Without a carry a's units are 0 to 2, its tens 0 to 6.
  const ColumnDigitBounds carry = NoCarryBounds(37);
  EXPECT_EQ(carry.High[0], 2);
  EXPECT_EQ(carry.High[1], 6);
  EXPECT_EQ(carry.High[2], 9);
  const ColumnDigitBounds borrow = NoBorrowBounds(37);
  EXPECT_EQ(borrow.Low[0], 7);
  EXPECT_EQ(borrow.Low[1], 3);
  EXPECT_EQ(borrow.Low[2], 0);
}

}  // namespace
}  // namespace kestrum
