#include "compiler/front/growable_array.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrum {
namespace {

// Stores beyond the elements stored so far, over stored ones and after an extension all land
// at their index.
TEST(GrowableArray, StoresLandAtTheirIndex) {
  GrowableArray<std::int32_t> numbers;
  numbers.Store(0, 10);
  numbers.Store(5, 15);
  numbers.Extend(6, 2)[1] = 17;
  numbers.Store(1, 11);
  numbers.Store(8, 18);
  EXPECT_EQ(numbers[0], 10);
  EXPECT_EQ(numbers[1], 11);
  EXPECT_EQ(numbers[5], 15);
  EXPECT_EQ(numbers[7], 17);
  EXPECT_EQ(numbers[8], 18);

  GrowableArray<std::string> names;
  names.Store(3, "three");
  names.Store(0, "zero");
  EXPECT_EQ(names[0], "zero");
  EXPECT_EQ(names[3], "three");
}

}  // namespace
}  // namespace kestrum
