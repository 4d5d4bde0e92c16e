// kestrum-cli pdf: lays out sheet and key files saved earlier (GBK or UTF-8) as one PDF file,
// so that old sheets can be printed too.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_support.h"
#include "cli/sheet_input.h"
#include "cli/options.h"
#include "cli/pdf_output.h"
#include "workbench/printed_sheet.h"

namespace kestrum::cli {
namespace {

// Printed with usage errors.
constexpr std::string_view kUsage =
    "usage: kestrum-cli pdf [--title T] [--columns N] [--pages sheet|key|both] SHEET [KEY]\n"
    "         --out FILE.pdf\n";

constexpr std::string_view kHelpStart =
    "Lays out the sheet file SHEET and its answer key KEY, as the save button writes them (GBK\n"
    "or UTF-8, told apart by their bytes), and writes them as one A4 PDF file: the exercises\n"
    "in columns with room to write the answers, then the key on pages of its own. A SHEET whose\n"
    "every exercise carries its answer (a solved sheet) is printed as one list. Prints the\n"
    "path of the PDF file. Options may also follow the files; \"-\" reads SHEET from standard\n"
    "input.\n"
    "\n"
    "  --out FILE.pdf       the file to write; it is written in full under a temporary name\n"
    "                       in its folder and then renamed, so it is replaced only whole\n";

constexpr std::string_view kHelpEnd =
    "\n"
    "Exit status: 0 on success, 2 when a file cannot be read or the PDF cannot be written,\n"
    "64 on a usage error.\n";

// The help text is assembled once from this command's opening, the page options text shared with
// the other PDF commands, and the exit statuses.
const std::string kHelp = std::string(kHelpStart).append(kPdfOptionsHelp).append(kHelpEnd);

// TakesValue and the parser read the same table, so the reordering and the parse agree on which
// options take a value.
constexpr OptionSpec kOptions[] = {
    {"--out", true}, kTitleOption, kColumnsOption, kPagesOption, {"--help", false},
};

const CommandText kText{"pdf", kUsage, kHelp};

// An unknown option counts as a flag, so the argument after it stays where it is; the parser then
// rejects the option by name.
bool TakesValue(std::string_view arg) {
  for (const OptionSpec& spec : kOptions) {
    if (spec.name == arg) return spec.takesValue;
  }
  return false;
}

// The arguments with every option (and its value) moved before the operands, so that options
// may follow the files; "--" still ends the options.
std::vector<std::string_view> OptionsFirst(std::span<const std::string_view> args) {
  std::vector<std::string_view> options;
  std::vector<std::string_view> operands;
  std::size_t i = 0;
  for (; i < args.size() && args[i] != "--"; ++i) {
    if (args[i].size() < 2 || !args[i].starts_with('-')) {
      operands.push_back(args[i]);
      continue;
    }
    options.push_back(args[i]);
    if (TakesValue(args[i]) && i + 1 < args.size()) options.push_back(args[++i]);
  }
  // Skips the "--" itself, if one was found.
  if (i < args.size()) ++i;
  // The inserted "--" makes the parser take everything after it as operands, even an operand
  // beginning with "-".
  options.push_back("--");
  options.insert(options.end(), operands.begin(), operands.end());
  options.insert(options.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return options;
}

}  // namespace

int RunPdfCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  const std::vector<std::string_view> ordered = OptionsFirst(args);
  CommandLine line;
  // When ReadCommandLine gives a status, the command ends with that status.
  if (const auto done = ReadCommandLine(ordered, kOptions, kText, line, out, err)) return *done;
  if (line.operands.empty() || line.operands.size() > 2) {
    return UsageError(err, kText, "expects SHEET and at most one KEY");
  }
  // An empty value, as from "--out=", is rejected the same way as a missing option.
  if (line.Value("--out").empty()) return UsageError(err, kText, "--out FILE.pdf is needed");
  PrintOptions options;
  const std::string problem = ReadPrintOptions(line, options);
  if (!problem.empty()) return UsageError(err, kText, problem);

  PrintSource source;
  // SHEET is read before KEY, so when SHEET cannot be read, KEY is never opened.
  std::optional<std::vector<std::string>> sheet = ReadSheetLines(line.operands[0], kText.name, err);
  if (!sheet) return kExitFailure;
  source.Sheet = std::move(*sheet);
  if (line.operands.size() == 2) {
    std::optional<std::vector<std::string>> key = ReadSheetLines(line.operands[1], kText.name, err);
    if (!key) return kExitFailure;
    source.Key = std::move(*key);
  } else {
    // Whether the sheet holds its own answers is decided only when no KEY is given; with a KEY,
    // Solved stays as PrintSource sets it.
    source.Solved = HoldsAnswers(source.Sheet);
  }
  return WritePdfFile("pdf", std::string(line.Value("--out")), source, options, out, err);
}

}  // namespace kestrum::cli
