// Named presets that set a sheet in one choice: the grade presets of the primary curriculum,
// built in, and the user's own, kept in the settings store. A preset is a settings text
// (SettingsText) applied to the start-up settings.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "workbench/exercise_settings.h"
#include "workbench/settings_store.h"

namespace kestrum {

struct GradePreset {
  const char* Name;
  const char* Settings;
};

// Shown when the settings match no preset.
inline constexpr const char* kCustomPresetName = "自定义";

// The built-in presets, from the first grade to the sixth.
std::span<const GradePreset> GradePresets();

struct OwnPreset {
  std::string Name;
  std::string Settings;
};

// The settings a preset's text gives; nothing when the text is not usable settings.
std::optional<ExerciseSettings> PresetSettings(const std::string& settingsText);

// The user's own presets in the order saved; a stored line that is not a usable preset is left
// out.
std::vector<OwnPreset> LoadOwnPresets(const SettingsStore& store);
void StoreOwnPresets(const std::vector<OwnPreset>& presets, SettingsStore& store);

// What keeps `name` from naming a new preset of the user's (empty, a tab or line break in it,
// the name of a built-in preset or of "自定义"), as a message; empty when it may. A name of
// one of the user's own presets may be used again: saving replaces that preset.
std::string FindPresetNameProblem(const std::string& name);

// The settings of the preset called `name`, built-in or the user's; nothing when there is none.
std::optional<ExerciseSettings> FindPreset(const std::string& name, const SettingsStore& store);

// The name of the first preset, built-in then own, whose settings are `settings`; "自定义"
// when none.
std::string MatchingPresetName(const ExerciseSettings& settings, const SettingsStore& store);

}  // namespace kestrum
