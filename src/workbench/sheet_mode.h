// What the exercise area holds; the generate, solve and save buttons and the suggested file name
// depend on it.
#pragma once

#include <cstdint>

namespace kestrum {

enum class SheetMode : std::int32_t {
  kIdle = 0,       // the user guide, a cleared sheet or a saved sheet
  kSolved = 1,     // a solved sheet
  kGenerated = 2,  // a generated sheet
  kChecked = 3,    // a checked sheet
};

}  // namespace kestrum
