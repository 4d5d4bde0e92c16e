/*
 * Applies the sheet-choosing options of generate. ApplyPresetOption replaces the settings with a
 * built-in preset, ReadVersionsOption reads the version count, and ReadCodeOption reads a sheet
 * code after making sure that no option the code decides was given too.
 */
#include "cli/sheet_options.h"

#include <charconv>

#include "workbench/grade_presets.h"

namespace kestrum::cli {

std::string ApplyPresetOption(const CommandLine& line, ExerciseSettings& settings) {
  if (!line.Has("--preset")) return {};
  const std::string name(line.Value("--preset"));
  // An empty in-memory store leaves FindPreset only the built-in presets to match.
  const MemorySettingsStore noOwnPresets;
  if (const std::optional<ExerciseSettings> found = FindPreset(name, noOwnPresets)) {
    settings = *found;
    return {};
  }
  return "--preset: no preset is called " + name + " (kestrum-cli presets lists them)";
}

std::optional<int> ReadVersionsOption(const CommandLine& line) {
  if (!line.Has("--versions")) return 1;
  const std::string_view text = line.Value("--versions");
  int count = 0;
  // The whole value must be digits that from_chars accepts: "3x", "" and "+3" are all rejected.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (count < 1 || count > kMostVersions) return std::nullopt;
  return count;
}

std::optional<SheetCode> ReadCodeOption(const CommandLine& line,
                                        std::span<const OptionSpec> settingsOptions,
                                        std::string& problem) {
  // Checked before the code is parsed, so "--code X --min1 3" reports --min1 even when X is not a
  // valid code.
  for (const OptionSpec& option : settingsOptions) {
    if (line.Has(option.name)) {
      problem = "--code names the settings and the seed and takes no " +
                std::string(option.name);
      return std::nullopt;
    }
  }
  std::optional<SheetCode> code = ReadSheetCode(line.Value("--code"));
  if (!code) problem = "--code: not a sheet code";
  return code;
}

}  // namespace kestrum::cli
