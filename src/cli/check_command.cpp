/*
 * Runs the check subcommand: parses the command line, reads the places option and the single sheet
 * operand, marks the sheet with CheckSheet and prints every marked line. Each step that fails ends
 * the command with its own status before anything is marked.
 */
#include "cli/check_command.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_support.h"
#include "cli/options.h"
#include "cli/sheet_input.h"
#include "workbench/checking.h"

namespace kestrum::cli {
namespace {

constexpr std::string_view kUsage = "usage: kestrum-cli check [--places P] [--] FILE|-\n";

constexpr std::string_view kHelp =
    "Marks the answers written into the sheet FILE, as the check button does: every line that\n"
    "holds an equals sign (\"=\" or \"＝\") is an exercise and what follows its first equals\n"
    "sign is the answer. Each exercise line gets \"√\", \"错（应为 X）\" or\n"
    "\"未答（应为 X）\", and each block ends with its score. FILE may be UTF-8 or GBK; \"-\"\n"
    "reads standard input. The checked sheet is printed in UTF-8.\n"
    "\n"
    "  --places P   decimal places a rounded answer may have, 0 to 18 (default 2)\n"
    "\n"
    "Exit status: 0 when every answer is right, 1 when some are wrong or missing, 2 when the\n"
    "input cannot be read or decoded, 64 on a usage error.\n";

// Ties the upper limit named in the help text to the constant; change both together.
static_assert(kMaxAnswerPlaces == 18, "the help text names the most places");

constexpr OptionSpec kOptions[] = {
    {"--places", true},
    {"--help", false},
};

constexpr CommandText kText{"check", kUsage, kHelp};

}  // namespace

int RunCheckCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  CommandLine line;
  // A returned status ends the command at once with that status.
  if (const auto done = ReadCommandLine(args, kOptions, kText, line, out, err)) return *done;
  if (line.operands.size() != 1) return UsageError(err, kText, "expects one FILE");
  int status = kExitOk;
  // On a bad value, status is set to the status to return and no places come back.
  const std::optional<int> places = ReadPlacesOption(line, kText, err, status);
  if (!places) return status;
  const std::optional<std::vector<std::string>> lines =
      ReadSheetLines(line.operands[0], kText.name, err);
  // Input that cannot be read ends the command with kExitFailure.
  if (!lines) return kExitFailure;

  const CheckedSheet checked = CheckSheet(*lines, *places);
  for (const std::string& marked : checked.Lines) out << marked << '\n';
  // Reported on err so that the marked sheet on out stays unmixed.
  if (checked.Uncomputed > 0) {
    err << "kestrum-cli check: " << checked.Uncomputed
        << " exercise(s) could not be computed and were not marked\n";
  }
  // A sheet with no exercises counts as all right: 0 of 0 gives status 0.
  return checked.Right == checked.Exercises ? kExitOk : kExitSomeWrong;
}

}  // namespace kestrum::cli
