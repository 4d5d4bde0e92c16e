/*
 * Checks the seeded random source. Equal seeds give equal sequences even after Randomize,
 * Random(n) stays in 0..n-1 and reaches every value, and RandomReal stays in [0, 1).
 */
#include "workbench/random_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrum {
namespace {

TEST(RandomSource, ASeededSourceRepeatsItsSequenceAndKeepsItWhenRandomized) {
  RandomSource first(42);
  RandomSource second(42);
  // Only the second source is randomized, so any change Randomize made to a seeded sequence would
  // make the two sources disagree.
  second.Randomize();
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(first.Random(1000), second.Random(1000));
    EXPECT_EQ(first.RandomReal(), second.RandomReal());
  }
}

TEST(RandomSource, RandomCoversZeroToNMinusOne) {
  RandomSource random(7);
  std::vector<int> seen(10);
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Random(10);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 10);
    ++seen[value];
  }
  // 2000 draws over ten values leave each value about 200 expected hits, so a value never seen
  // points to a gap in the range.
  for (int value = 0; value < 10; ++value) EXPECT_GT(seen[value], 0) << value;
  // Any n of 1 or less yields 0 rather than failing.
  EXPECT_EQ(random.Random(1), 0);
  EXPECT_EQ(random.Random(0), 0);
  EXPECT_EQ(random.Random(-5), 0);
}

TEST(RandomSource, RandomRealLiesInTheHalfOpenUnitInterval) {
  RandomSource random(9);
  double smallest = 1;
  double largest = 0;
  for (int i = 0; i < 10000; ++i) {
    const double value = random.RandomReal();
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
  }
  // Values near both ends show that the interval is covered, not only bounded.
  EXPECT_LT(smallest, 0.01);
  EXPECT_GT(largest, 0.99);
}

}  // namespace
}  // namespace kestrum
