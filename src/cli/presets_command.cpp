/*
 * Lists the built-in presets as "NAME\tSETTINGS" lines, after rejecting any operand. Presets
 * appear in the order GradePresets gives them.
 */
#include "cli/presets_command.h"

#include <ostream>

#include "cli/command.h"
#include "cli/command_support.h"
#include "workbench/grade_presets.h"
#include "workbench/settings_fields.h"

namespace kestrum::cli {
namespace {

constexpr std::string_view kUsage = "usage: kestrum-cli presets\n";

constexpr std::string_view kHelp =
    "Lists the presets that \"kestrum-cli generate --preset NAME\" and the window's 预设 list\n"
    "offer, one a line: the name, a tab and the settings it sets, as KEY=VALUE items named as\n"
    "generate's options, leaving out those at the type's start values.\n";

constexpr OptionSpec kOptions[] = {{"--help", false}};

constexpr CommandText kText{"presets", kUsage, kHelp};

}  // namespace

int RunPresetsCommand(std::span<const std::string_view> args, std::ostream& out,
                      std::ostream& err) {
  CommandLine line;
  if (const auto done = ReadCommandLine(args, kOptions, kText, line, out, err)) return *done;
  if (!line.operands.empty()) return UsageError(err, kText, "takes no operands");
  // A preset whose stored settings PresetSettings cannot turn into ExerciseSettings is printed
  // with "?" in place of its settings, and the listing goes on.
  for (const GradePreset& preset : GradePresets()) {
    const std::optional<ExerciseSettings> settings = PresetSettings(preset.Settings);
    out << preset.Name << '\t' << (settings ? SettingsText(*settings) : "?") << '\n';
  }
  return kExitOk;
}

}  // namespace kestrum::cli
