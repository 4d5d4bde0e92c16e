#include "workbench/column_digits.h"

#include <algorithm>

namespace kestrum {
namespace {

std::array<int, kDigitColumns> DigitsOf(std::int64_t value) {
  std::array<int, kDigitColumns> digits{};
  for (int& digit : digits) {
    digit = static_cast<int>(value % 10);
    value /= 10;
  }
  return digits;
}

}  // namespace

ColumnDigitBounds NoCarryBounds(std::int64_t b) {
  const std::array<int, kDigitColumns> digits = DigitsOf(b);
  ColumnDigitBounds bounds;
  for (int column = 0; column < kDigitColumns; ++column) bounds.High[column] = 9 - digits[column];
  return bounds;
}

ColumnDigitBounds NoBorrowBounds(std::int64_t b) {
  ColumnDigitBounds bounds;
  bounds.Low = DigitsOf(b);
  bounds.High.fill(9);
  return bounds;
}

// From the top column down: every number that follows x's digits so far and then takes a smaller
// allowed digit counts with any allowed digits below; x itself counts when all its digits are
// allowed.
std::int64_t CountWithinDigits(std::int64_t x, const ColumnDigitBounds& bounds) {
  if (x < 0) return 0;
  std::array<std::int64_t, kDigitColumns + 1> freeBelow{};
  freeBelow[0] = 1;
  for (int column = 0; column < kDigitColumns; ++column) {
    freeBelow[column + 1] = freeBelow[column] * (bounds.High[column] - bounds.Low[column] + 1);
  }
  const std::array<int, kDigitColumns> digits = DigitsOf(x);
  std::int64_t count = 0;
  for (int column = kDigitColumns - 1; column >= 0; --column) {
    const int digit = digits[column];
    const int smaller = std::min(bounds.High[column], digit - 1) - bounds.Low[column] + 1;
    if (smaller > 0) count += smaller * freeBelow[column];
    if (digit < bounds.Low[column] || digit > bounds.High[column]) return count;
  }
  return count + 1;
}

}  // namespace kestrum
