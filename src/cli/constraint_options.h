// The constraint options of kestrum-cli generate: reading them into the settings, and the one
// line that says why a constrained block cannot be written.
#pragma once

#include <string>

#include "cli/options.h"
#include "workbench/constrained_block.h"
#include "workbench/exercise_settings.h"

namespace kestrum::cli {

// Sets the constraints of `settings` (whose type, operation and 必须整除 are read already) from
// the options given, keeping the others; returns what was wrong, or an empty text. An option given for exercises it does
// not apply to is wrong.
std::string ReadConstraintOptions(const CommandLine& line, ExerciseSettings& settings);

// "only 6 exercises are possible (25 asked): relax --distinct"
std::string ShortfallLine(const Shortfall& shortfall);

}  // namespace kestrum::cli
