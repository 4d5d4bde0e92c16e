#include "compiler/front/growable_array.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrum {
namespace {

struct ExtendCase {
  int length;  // the length before
  int count;   // where the elements go
  int n;
};

// Extending by n elements grows the length exactly as n single stores would, also from tiny
// lengths (which double at every store) and from a count far beyond the length.
TEST(GrowableArray, ExtendGrowsTheLengthAsSingleStoresWould) {
  const ExtendCase cases[] = {
      {1024, 0, 10},  {1024, 1015, 10}, {1024, 1021, 1}, {1024, 1022, 1}, {1024, 1020, 3000},
      {1, 0, 1},      {1, 0, 3},        {2, 0, 2},       {3, 5, 4},       {0, 0, 5},
      {1024, 5000, 2}, {1024, 10, 0},
  };
  for (const ExtendCase& c : cases) {
    GrowableArray<std::uint8_t> extended;
    GrowableArray<std::uint8_t> stored;
    extended.SetLength(c.length);
    stored.SetLength(c.length);
    std::uint8_t* room = extended.Extend(c.count, c.n);
    for (int i = 0; i < c.n; ++i) {
      room[i] = static_cast<std::uint8_t>(i);
      stored.Store(c.count + i, static_cast<std::uint8_t>(i));
    }
    EXPECT_EQ(extended.Length(), stored.Length()) << c.length << " " << c.count << " " << c.n;
    for (int i = 0; i < c.n; ++i) {
      EXPECT_EQ(extended[c.count + i], static_cast<std::uint8_t>(i)) << c.count << " " << i;
    }
  }
}

// Stores beyond the elements stored so far, over stored ones and after an extension all land
// at their index.
TEST(GrowableArray, StoresLandAtTheirIndex) {
  GrowableArray<std::int32_t> numbers;
  numbers.SetLength(1024);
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
  names.SetLength(1024);
  names.Store(3, "three");
  names.Store(0, "zero");
  EXPECT_EQ(names[0], "zero");
  EXPECT_EQ(names[3], "three");
}

// Storage handed to another array arrives with its elements, which the new owner stores over in
// place, and the array that gave it is new again.
TEST(GrowableArray, HandsOverItsStorage) {
  GrowableArray<std::string> first;
  first.SetLength(1024);
  first.Store(0, "a long name that needs storage of its own");
  const std::string* const storage = first.Data();
  GrowableArray<std::string> second;
  second.AdoptStorage(first.ReleaseStorage());
  EXPECT_EQ(first.Length(), 0);
  EXPECT_EQ(first.Data(), nullptr);
  EXPECT_EQ(second.Length(), 0);
  EXPECT_EQ(second.Data(), storage);
  second.SetLength(1024);
  second.Store(0, "b");
  EXPECT_EQ(second[0], "b");
}

}  // namespace
}  // namespace kestrum
