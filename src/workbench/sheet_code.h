// The sheet code: a short text that names one version of a sheet, its settings, its seed and its
// letter, so that the same sheet can be written again from the code alone.
//
// The code is a string of bytes written in Crockford's base 32 (digits and capitals without
// I, L, O, U) in groups of four, with one check character at the end. The bytes are: the version
// index times three plus the type; the seed in three bytes, high first; a mask of the settings
// rows (SettingsFields) whose value differs from that of ExerciseSettings::ForType(type), and a
// mask of the constraint members that are on, each a variable-length number; then the value of
// each marked row in table order, also variable-length (a bound as its value plus one). Reading
// ignores case and dashes, takes I and L for 1 and O for 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "workbench/exercise_settings.h"

namespace kestrum {

// Seeds of sheet versions lie below this.
inline constexpr std::uint32_t kSheetSeedLimit = 1u << 24;
inline constexpr int kMostVersions = 10;

struct SheetCode {
  ExerciseSettings Settings;
  std::uint32_t Seed = 0;  // below kSheetSeedLimit
  int Version = 0;         // 0 for A, up to kMostVersions - 1

  bool operator==(const SheetCode&) const = default;
};

std::string WriteSheetCode(const SheetCode& code);

// The code's parts; nothing for a text that is no sheet code (a wrong check character among
// them) or whose settings no generator could use.
std::optional<SheetCode> ReadSheetCode(std::string_view text);

}  // namespace kestrum
