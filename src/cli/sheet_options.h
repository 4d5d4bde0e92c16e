// The options of kestrum-cli generate that choose whole sheets: --preset NAME starts from a
// preset, --versions N writes N versions with their sheet codes, --code CODE writes again the
// version a code names.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "cli/options.h"
#include "workbench/exercise_settings.h"
#include "workbench/sheet_code.h"

namespace kestrum::cli {

// With --preset, `settings` become those of the built-in preset it names; gives what was wrong,
// or an empty text. Without it, `settings` stay.
std::string ApplyPresetOption(const CommandLine& line, ExerciseSettings& settings);

// The --versions count, 1 without the option; nothing when its value is not from 1 to 10.
std::optional<int> ReadVersionsOption(const CommandLine& line);

// The sheet code of --code; `problem` says what was wrong when there is none: the code is not
// one, or options that the code decides were given too (`settingsOptions` are the options that
// make settings).
std::optional<SheetCode> ReadCodeOption(const CommandLine& line,
                                        std::span<const OptionSpec> settingsOptions,
                                        std::string& problem);

}  // namespace kestrum::cli
