// Counting whole numbers by their decimal digits, for the carry and borrow rules: an addition
// a + b carries in no column exactly when every digit of a is at most 9 minus b's digit in that
// column (without a carry no column has a carry in), and a subtraction a − b borrows in no
// column exactly when every digit of a is at least b's.
#pragma once

#include <array>
#include <cstdint>

namespace kestrum {

// Columns from the units up; enough for every operand a range can hold.
inline constexpr int kDigitColumns = 7;

// Lowest and highest digit allowed in each column, units first.
struct ColumnDigitBounds {
  std::array<int, kDigitColumns> Low{};
  std::array<int, kDigitColumns> High{};
};

// The bounds on a that keep a + b free of carries, and a − b free of borrows.
ColumnDigitBounds NoCarryBounds(std::int64_t b);
ColumnDigitBounds NoBorrowBounds(std::int64_t b);

// How many whole numbers in 0 to x (x may be -1) have every digit within `bounds`.
std::int64_t CountWithinDigits(std::int64_t x, const ColumnDigitBounds& bounds);

}  // namespace kestrum
