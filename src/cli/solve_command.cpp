/*
 * Solves a sheet file. The command parses its options, allows at most one FILE, reads --places,
 * and then reads the sheet's lines. AnswerLines fills a SolveReport while producing the answered
 * lines. Every line is printed before any failure is reported, so the sheet reaches `out` even
 * when the exit status is 2.
 */
#include "cli/solve_command.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_support.h"
#include "cli/options.h"
#include "cli/sheet_input.h"
#include "workbench/solver.h"

namespace kestrum::cli {
namespace {

constexpr std::string_view kUsage = "usage: kestrum-cli solve [--places P] [--] [FILE|-]\n";

constexpr std::string_view kHelp =
    "Answers every line of the sheet FILE that holds an equals sign (\"=\" or \"＝\") after its\n"
    "first equals sign, as the solve button does, and prints the solved sheet in UTF-8. FILE\n"
    "may be UTF-8 or GBK; \"-\" or no FILE reads standard input.\n"
    "\n"
    "  --places P   decimal places of the answers, 0 to 18 (default 2)\n"
    "\n"
    "Exit status: 0 when every line was solved, 2 when the input cannot be read or decoded or a\n"
    "line cannot be computed (the sheet is still printed), 64 on a usage error.\n";

// Ties the "0 to 18" in the help text to kMaxAnswerPlaces, so changing the constant fails the
// build until the text is changed too.
static_assert(kMaxAnswerPlaces == 18, "the help text names the most places");

constexpr OptionSpec kOptions[] = {
    {"--places", true},
    {"--help", false},
};

constexpr CommandText kText{"solve", kUsage, kHelp};

}  // namespace

int RunSolveCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  CommandLine line;
  if (const auto done = ReadCommandLine(args, kOptions, kText, line, out, err)) return *done;
  if (line.operands.size() > 1) return UsageError(err, kText, "expects at most one FILE");
  int status = kExitOk;
  const std::optional<int> places = ReadPlacesOption(line, kText, err, status);
  if (!places) return status;
  // No FILE means standard input, the same as "-".
  const std::string_view file = line.operands.empty() ? "-" : line.operands[0];
  const std::optional<std::vector<std::string>> lines = ReadSheetLines(file, kText.name, err);
  if (!lines) return kExitFailure;

  SolveReport report;
  for (const std::string& answered : AnswerLines(*lines, *places, report)) {
    out << answered << '\n';
  }
  // Only the number of failed lines and the first failure are reported; the line number comes from
  // the report.
  if (report.FailedLines > 0) {
    err << "kestrum-cli solve: " << report.FailedLines
        << " line(s) could not be computed; the first is line " << report.FirstFailedLine << ": "
        << report.FirstFailure << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace kestrum::cli
